#pragma once

#include "store/state.h"
#include "ui/twips.h"

#include <QByteArrayView>
#include <QPoint>

#include <QString>

#include <array>

namespace korrimo {

// The name test of a search: the text occurs in the name field in lower
// case, the field taken whole with its trailing blanks, so "ann " finds
// "Ann Lee" and "Johann" but not "Joanne". Works on the field's bytes, which
// spares decoding every record of a group.
class NameMatcher {
 public:
  explicit NameMatcher(const QString& text);
  // `field`: the name's bytes in the data files' code page; bytes missing at
  // its end (a cut file) count as blanks.
  bool Matches(QByteArrayView field);

 private:
  QString lowerText_;
  std::array<QChar, 256> lower_{};  // each code-page byte, decoded, in lower case
  QString name_;                    // the field being tested
};

struct FindResult {
  enum class Kind {
    Ignored,   // a blank search text
    Hit,       // a contact at `slot` of `column`
    Complete,  // nothing more to find
  };
  Kind kind = Kind::Ignored;
  Column column = Column(1);
  int slot = 0;
  // The hit lies in a group that column 3 now has to show.
  bool loadColumn3 = false;
};

// Where the pointer goes, in pixels, to show a hit: 1200 twips right of the
// name's left end and 50 below its top, so that the ordinary hover previews
// it. `insideTwips` is where the window's inside starts on the screen (the
// window manager's title bar and border already passed), `labelTwips` where
// the name's label lies within the window.
QPoint PointerOnName(QPoint insideTwips, QPoint labelTwips, const Twips& twips);

// Opening the box: active, column 3's group kept as the home group, the next
// search starts at column 1.
void OpenFind(State& state);

// One search step from where the last one stopped: the groups of columns 1,
// 2 and 3, then every other group that has a group file. The position after
// a hit is kept in state.find. When nothing more is found, the next Enter is
// to be skipped and the caller shows that the search is complete, then calls
// RestartFind.
FindResult FindNext(State& state, const QString& text);

// After a complete search: the next one starts at column 1 and column 3 has
// its home group again (the caller loads the columns).
void RestartFind(State& state);

// Cancel: the box closes and column 3 has its home group again.
void CancelFind(State& state);

}  // namespace korrimo
