/*
 * Converts file names between bytes and QString so that any byte string survives the round trip:
 * valid UTF-8 sequences become their code points (as surrogate pairs above U+FFFF), and each other
 * byte becomes U+DC00 plus that byte. DecodeOne checks one sequence, AppendUtf8 writes one code
 * point back, and FolderNames lists a folder through the same decoding.
 */
#include "platform/file_names.h"

#include <dirent.h>

namespace korrimo {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point of the valid UTF-8 sequence at `at`, and its length; length
// 0 when the bytes there are not one (bad lead byte, cut, overlong, a
// surrogate or beyond U+10FFFF).
struct Decoded {
  char32_t codePoint = 0;
  int length = 0;
};

Decoded DecodeOne(const unsigned char* at, qsizetype left) {
  const unsigned char lead = at[0];
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // An ASCII byte is its own code point.
  if (lead < 0x80) return {lead, 1};
  // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads above 0xF4 only code
  // points beyond U+10FFFF, so both fall to the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  if (left < length) return {};
  for (int i = 1; i < length; ++i) {
    if (!IsContinuation(at[i])) return {};
    cp = (cp << 6) | (at[i] & 0x3F);
  }
  // Example: E0 80 80 decodes to 0, below the 0x800 minimum, so it is overlong and rejected; ED A0
  // 80 gives U+D800, a surrogate.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

void AppendUtf8(QByteArray& out, char32_t cp) {
  if (cp < 0x80) {
    out.append(char(cp));
  } else if (cp < 0x800) {
    out.append(char(0xC0 | (cp >> 6))).append(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.append(char(0xE0 | (cp >> 12)))
        .append(char(0x80 | ((cp >> 6) & 0x3F)))
        .append(char(0x80 | (cp & 0x3F)));
  } else {
    out.append(char(0xF0 | (cp >> 18)))
        .append(char(0x80 | ((cp >> 12) & 0x3F)))
        .append(char(0x80 | ((cp >> 6) & 0x3F)))
        .append(char(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

QString DecodeName(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  for (qsizetype i = 0; i < bytes.size();) {
    const Decoded d = DecodeOne(data + i, bytes.size() - i);
    // An invalid byte is escaped alone and decoding resumes at the next byte, so one bad byte
    // never swallows a valid sequence after it.
    if (d.length == 0) {
      out.append(QChar(char16_t(kEscapeBase + data[i])));
      ++i;
      continue;
    }
    if (d.codePoint >= 0x10000) {
      out.append(QChar(QChar::highSurrogate(d.codePoint)));
      out.append(QChar(QChar::lowSurrogate(d.codePoint)));
    } else {
      out.append(QChar(char16_t(d.codePoint)));
    }
    i += d.length;
  }
  return out;
}

QByteArray EncodeName(const QString& name) {
  QByteArray out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t u = name[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      AppendUtf8(out, QChar::surrogateToUcs4(u, name[i + 1].unicode()));
      ++i;
    } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
      out.append(char(u - kEscapeBase));
    } else if (QChar::isSurrogate(u)) {
      out.append('?');  // never made by DecodeName
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

QStringList FolderNames(const QString& folder, const std::function<bool(const QString&)>& keep) {
  QStringList names;
  DIR* dir = ::opendir(EncodeName(folder).constData());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    // The entries "." and ".." come through too, so `keep` must reject them when they are not
    // wanted.
    const QString name = DecodeName(entry->d_name);
    if (keep(name)) names.append(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace korrimo
