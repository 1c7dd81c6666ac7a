// The program's 8-bit texts (file filters, extensions, the code texts) as Qt strings: Latin-1,
// byte for byte, as the texts are never transcoded.
#pragma once

#include <QString>
#include <string_view>

inline QString Latin1ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
