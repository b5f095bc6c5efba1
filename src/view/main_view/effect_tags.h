#pragma once

#include <QString>
#include <QStringView>

// Turns the effect tags that the user types into the control codes of IRC text:
//   "<Cff,bb>" colour 0x03 "ff,bb" (each number taken modulo 16), "<Cff>" 0x03 "ff", "<C>" 0x03,
//   "<B>" bold 0x02, "<R>" reverse 0x16, "<U>" underline 0x1F, "<S>" plain 0x0F.
// A number is at most two characters, a sign counting as one; tag letters are upper case only. A tag
// that is not complete up to its ">" stays as typed, as does every other "<".
QString ConvertEffectTags(QStringView text);
