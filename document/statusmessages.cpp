/*
 * Builds the status bar's texts from values the caller passes in; nothing here reads a file or
 * keeps state. Sizes go through FileSizeText and SizeText, and paths are cut to their last
 * component. For a paste, the gradient shown is written anew from the parsed model, while the
 * source text is scanned only for the property it came from.
 */
#include "document/statusmessages.h"

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <vector>

#include "cssgradient/gradientreader.h"
#include "cssgradient/gradientwriter.h"
#include "presets/gradientstate.h"

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * kKilobyte;

// `bytes` in tenths of `unit`, rounded half up.
qint64 Tenths(qint64 bytes, qint64 unit) { return (bytes * 10 + unit / 2) / unit; }

QString TenthsText(qint64 tenths, const char* unit) {
  return QStringLiteral("%1.%2 %3").arg(tenths / 10).arg(tenths % 10).arg(QLatin1String(unit));
}

// The declarations of a text outside brackets and quotes: a rule's body or a lone declaration,
// split at ";", "{" and "}".
std::vector<std::string_view> TopLevelDeclarations(std::string_view text) {
  // The parts are views into `text`, so they are valid only as long as its characters are.
  std::vector<std::string_view> parts;
  int depth = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      // A backslash hides the next character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == quote)
        quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // A stray ")" is held at depth 0; below that, later separators would no longer split.
      depth = std::max(0, depth - 1);
    } else if (depth == 0 && (c == ';' || c == '{' || c == '}')) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The property of the declaration the reader took its gradient from ("background-image"); empty
// for a bare value. The reader takes the first background or background-image declaration that
// holds a gradient.
QString GradientDeclaration(std::string_view text) {
  for (const std::string_view part : TopLevelDeclarations(text)) {
    const std::size_t colon = part.find(':');
    // A "(" before the colon means the colon sits in an argument, as in url(data:...). A part with
    // no "(" passes, since npos is the largest value.
    if (colon == std::string_view::npos || part.find('(') < colon) continue;
    const QString name = QString::fromUtf8(part.data(), colon).trimmed().toLower();
    if (name != u"background" && name != u"background-image") continue;
    try {
      // The reader serves as a test here: its result is dropped, and a syntax error sends the loop
      // on to the next declaration.
      ReadCssGradient(part, kPageGradientText);
      return name;
    } catch (const ECssSyntaxError&) {
    }
  }
  return {};
}

QString SizeText(QSize size) {
  return QStringLiteral("%1 \u00D7 %2").arg(size.width()).arg(size.height());
}

}  // namespace

QString FileSizeText(qint64 bytes) {
  if (bytes < kKilobyte) return QStringLiteral("%1 B").arg(bytes);
  const qint64 kilobytes = Tenths(bytes, kKilobyte);
  // The rounded tenths decide the unit, not the bytes: 1048525 B gives 10240 tenths, so it goes on
  // to MB as "1.0 MB".
  if (kilobytes < 10 * 1024) return TenthsText(kilobytes, "KB");
  return TenthsText(Tenths(bytes, kMegabyte), "MB");
}

QString SavedMessage(const QString& fileName, QSize barSize, qint64 fileBytes) {
  // One arg() call fills the three places in a single pass, so a "%2" in a file name stays as it
  // is.
  return QStringLiteral("Saved %1: %2, %3")
      .arg(QFileInfo(fileName).fileName(), SizeText(barSize), FileSizeText(fileBytes));
}

QString OpenedMessage(const QString& fileName) {
  return "Opened " + QFileInfo(fileName).fileName();
}

QString CopiedImageMessage(QSize barSize) { return "Copied the bar image: " + SizeText(barSize); }

QString CopiedCodeMessage() { return QStringLiteral("Copied the selected code"); }

QString CopiedPanelTextMessage(const QString& what, qint64 bytes) {
  return "Copied the " + what + ": " + FileSizeText(bytes);
}

QString SaveCancelledMessage() { return QStringLiteral("Save cancelled"); }

QString PastedGradientMessage(std::string_view text, const TCssGradient& gradient) {
  QString written = QString::fromStdString(WriteCssGradient(gradient, kPageGradientText));
  if (written.size() > kPastedGradientLength)
    written = written.left(kPastedGradientLength - 3) + QStringLiteral("...");
  const QString declaration = GradientDeclaration(text);
  if (declaration.isEmpty()) return QStringLiteral("Pasted ") + written;
  return QStringLiteral("Pasted %1 from %2").arg(written, declaration);
}
