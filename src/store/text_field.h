#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace korrimo {

// Width of every text field in the data files.
inline constexpr int kTextFieldBytes = 60;

// Windows-1252 <-> Unicode. Characters that Windows-1252 cannot hold become
// "?"; the five bytes that it leaves undefined map to the C1 controls of the
// same value, so every byte string survives a read and a write unchanged.
QByteArray ToCodePage(const QString& text);
QString FromCodePage(QByteArrayView bytes);

// A field: the text in the code page, cut to 60 bytes and blank-padded.
void PutTextField(char* field, const QString& text);
// The field's text without its trailing blanks.
QString GetTextField(const char* field);
// How many of the field's bytes are left without its trailing blanks.
int TextFieldLength(const char* field);

// Blanks only (not tabs or other white space): they pad the stored fields.
QString WithoutLeadingBlanks(const QString& text);
QString WithoutTrailingBlanks(const QString& text);

}  // namespace korrimo
