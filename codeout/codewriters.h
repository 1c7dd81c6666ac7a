// The two file formats of a styled code view: plain text with CR LF line ends, and an HTML
// page that shows the text in its styles.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "codeout/codecontent.h"
#include "imagefile/bytesink.h"

// Writes the items as text: a line end before every item that starts a line (so the text
// begins with one and has none at its end), and a rule as `lineWidth` hyphens on a line of its
// own.
void WriteCodeAsText(const TCodeContent& content, int lineWidth, TByteSink& sink);
// The same text with each rule written as `ruleLine`.
void WriteCodeAsTextWithRuleLine(const TCodeContent& content, std::string_view ruleLine,
                                 TByteSink& sink);

// Writes the items as an HTML page titled `title` (not escaped), in the fonts of `styles`.
void WriteCodeAsHtml(const TCodeContent& content, const TCodeStyles& styles, int leftMargin,
                     std::string_view title, TByteSink& sink);

// A code text could not be saved; the message is the reason, naming the file when the reason
// is the file's own.
class ECodeWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Saves the text file, replacing the file whole or not at all; throws ECodeWriteError.
void SaveTextFile(const TCodeContent& content, const std::string& fileName, int lineWidth);
// Saves the text with each rule written as `ruleLine`, the same way.
void SaveTextFileWithRuleLine(const TCodeContent& content, const std::string& fileName,
                              std::string_view ruleLine);
// Saves the HTML file the same way. Throws ECodeWriteError also when `styles` is null (the file
// is then not touched).
void SaveHtmlFile(const TCodeContent& content, const TCodeStyles* styles, int leftMargin,
                  const std::string& fileName, std::string_view title);

// The styled code view's own saves: SaveTextFile and SaveHtmlFile that report a failure only as
// false, since the view shows nothing when a save fails.
bool SaveAsText(const TCodeContent& content, const std::string& fileName, int lineWidth);
bool SaveAsHtml(const TCodeContent& content, const TCodeStyles* styles, int leftMargin,
                const std::string& fileName, std::string_view title);

// A colour as an HTML attribute value: "#RRGGBB" with its double quotes.
std::string HtmlColor(TColor color);
// The HTML font size (1 to 7) nearest to a size in points.
int HtmlFontSize(int points);

enum class TTagForm { Absolute, Relative };

// The FONT tag of a style and its emphasis tags; in the relative form only the emphasis that
// differs from `base` is switched.
std::string FontOpenTag(const TTextStyleInfo& style, const TTextStyleInfo& base, TTagForm form);
// The tags that undo FontOpenTag, in the same order (bold first), then "</FONT>".
std::string FontCloseTag(const TTextStyleInfo& style, const TTextStyleInfo& base, TTagForm form);

// "&", ">" and "<" as "&amp", "&gt" and "&lt" (no semicolons); a run of n spaces (n >= 2) as
// n-1 times "&nbsp" and one space.
std::string HtmlEscape(std::string_view text);
