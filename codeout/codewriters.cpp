/*
 * Turns the items of a TCodeContent into plain text or an HTML page and writes the result to a
 * byte sink. The writers know nothing of files: the throwing saves hand them to SaveFile, which
 * supplies a file sink and commits it once the writer has returned. The bool saves wrap the
 * throwing ones and reduce a failure to false. In HTML, style 0 is the body style that encloses
 * the page, and items in other styles are marked up by their difference from it.
 */
#include "codeout/codewriters.h"

#include <cassert>
#include <exception>
#include <memory>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void Put(TByteSink& sink, std::string_view text) { sink.Write(text.data(), text.size()); }

// The emphasis tags in their fixed order: bold, italic, underline, strike-out.
struct TEmphasis {
  // A pointer to member, so that AddTags can read the same flag from both styles it compares.
  bool TTextStyleInfo::*flag;
  std::string_view open, close;
};
constexpr TEmphasis kEmphases[] = {
    {&TTextStyleInfo::Bold, "<B>", "</B>"},
    {&TTextStyleInfo::Italic, "<I>", "</I>"},
    {&TTextStyleInfo::Underline, "<U>", "</U>"},
    {&TTextStyleInfo::StrikeOut, "<S>", "</S>"},
};

// The tags of each emphasis that `has` has and `lacks` lacks; a null `lacks` lacks them all.
void AddTags(std::string& out, const TTextStyleInfo& has, const TTextStyleInfo* lacks,
             bool closing) {
  for (const TEmphasis& e : kEmphases) {
    // With bold and italic in has and italic in lacks, only the bold tag is added.
    if (has.*e.flag && !(lacks && lacks->*e.flag)) out += closing ? e.close : e.open;
  }
}

// Runs a writer into a new file that replaces `fileName` only when the writer succeeded. Any
// failure on the way, whatever threw it, becomes an ECodeWriteError with its text.
template <class TWrite>
void SaveFile(const std::string& fileName, TWrite write) {
  try {
    // Opened inside the try, so that a file that cannot be created is reported as an
    // ECodeWriteError too.
    TFileSink file(fileName);
    write(static_cast<TByteSink&>(file));
    // Must stay last: an exception from the writer skips it, and the old file then keeps its
    // place.
    file.Commit();
  } catch (const std::exception& error) {
    throw ECodeWriteError(error.what());
  } catch (...) {
    throw ECodeWriteError("Unknown error");
  }
}

// Runs a throwing save as the code view's bool one.
template <class TSave>
bool Saved(TSave save) {
  // Catches ECodeWriteError alone, which is enough because SaveFile turns whatever it catches into
  // that type. The reason for the failure is lost here.
  try {
    save();
    return true;
  } catch (const ECodeWriteError&) {
    return false;
  }
}

}  // namespace

void WriteCodeAsText(const TCodeContent& content, int lineWidth, TByteSink& sink) {
  // A negative width counts as 0; cast to size_t unclamped, it would become a huge length. Width 3
  // gives "---", width 0 an empty line.
  const std::string rule(static_cast<std::size_t>(std::max(lineWidth, 0)), '-');
  WriteCodeAsTextWithRuleLine(content, rule, sink);
}

void WriteCodeAsTextWithRuleLine(const TCodeContent& content, std::string_view ruleLine,
                                 TByteSink& sink) {
  for (const TCodeItem& item : content.Items()) {
    if (item.IsRule()) {
      Put(sink, kLineEnd);
      Put(sink, ruleLine);
      continue;
    }
    // The line end goes before an item rather than after it, since only the next item tells
    // whether the line goes on. Items A, B continuing it, a rule and C give an empty line, AB, the
    // rule and C, with no line end after C.
    if (!item.Info.ContinuesLine) Put(sink, kLineEnd);
    Put(sink, item.Text);
  }
}

void WriteCodeAsHtml(const TCodeContent& content, const TCodeStyles& styles, int leftMargin,
                     std::string_view title, TByteSink& sink) {
  const TTextStyleInfo& body = styles.TextStyles[0];
  std::string out;
  out.append("<HTML><HEAD><TITLE>").append(title).append("</TITLE></HEAD>").append(kLineEnd);
  out.append("<BODY bgcolor=").append(HtmlColor(styles.Color)).append(kLineEnd);
  out.append("      leftmargin=").append(std::to_string(leftMargin)).append(">").append(kLineEnd);
  out.append(FontOpenTag(body, body, TTagForm::Absolute)).append(kLineEnd);
  // Tells whether the current line already has an item, so that a BR tag is written only between
  // two lines. None is needed before the first item or after a rule, as HR breaks the line itself.
  // An empty item counts too, which keeps blank lines.
  bool lineOpen = false;
  for (const TCodeItem& item : content.Items()) {
    if (item.IsRule()) {
      out.append("<HR noshade size=1>").append(kLineEnd);
      lineOpen = false;
      continue;
    }
    if (!item.Info.ContinuesLine && lineOpen) out.append("<BR>").append(kLineEnd);
    const int index = item.Info.StyleIndex;
    // Rules have been dealt with above, so each item that gets here must have a valid index into
    // the style table.
    assert(index >= 0 && index < int(styles.TextStyles.size()));
    const TTextStyleInfo& style = styles.TextStyles[index];
    // Style 0 needs no tags of its own, because the FONT tag opened before the loop is still in
    // force.
    if (index != 0) out.append(FontOpenTag(style, body, TTagForm::Relative));
    out.append(HtmlEscape(item.Text));
    if (index != 0) out.append(FontCloseTag(style, body, TTagForm::Relative));
    lineOpen = true;
  }
  out.append(kLineEnd);
  out.append(FontCloseTag(body, body, TTagForm::Absolute)).append(kLineEnd);
  out.append("</BODY></HTML>").append(kLineEnd);
  Put(sink, out);
}

void SaveTextFile(const TCodeContent& content, const std::string& fileName, int lineWidth) {
  SaveFile(fileName, [&](TByteSink& sink) { WriteCodeAsText(content, lineWidth, sink); });
}

void SaveTextFileWithRuleLine(const TCodeContent& content, const std::string& fileName,
                              std::string_view ruleLine) {
  SaveFile(fileName,
           [&](TByteSink& sink) { WriteCodeAsTextWithRuleLine(content, ruleLine, sink); });
}

void SaveHtmlFile(const TCodeContent& content, const TCodeStyles* styles, int leftMargin,
                  const std::string& fileName, std::string_view title) {
  // Checked before SaveFile starts, so a view without styles leaves an existing file untouched.
  if (!styles) throw ECodeWriteError("The view has no style table");
  SaveFile(fileName,
           [&](TByteSink& sink) { WriteCodeAsHtml(content, *styles, leftMargin, title, sink); });
}

bool SaveAsText(const TCodeContent& content, const std::string& fileName, int lineWidth) {
  return Saved([&] { SaveTextFile(content, fileName, lineWidth); });
}

bool SaveAsHtml(const TCodeContent& content, const TCodeStyles* styles, int leftMargin,
                const std::string& fileName, std::string_view title) {
  return Saved([&] { SaveHtmlFile(content, styles, leftMargin, fileName, title); });
}

// Keeps the low 24 bits, so 0x010000FF gives the same quoted #FF0000 as 0x0000FF.
std::string HtmlColor(TColor color) { return "\"#" + ColorToHex(color & 0xFFFFFF) + "\""; }

int HtmlFontSize(int points) {
  // The upper limit in points of sizes 1 to 6; anything larger is size 7.
  constexpr int kLimits[] = {8, 10, 12, 14, 18, 24};
  int size = 1;
  // Size 11 passes the limits 8 and 10 and stops at 12, giving 3; 25 passes all six and gives 7.
  // Zero and negative sizes give 1.
  for (int limit : kLimits) {
    if (points <= limit) return size;
    ++size;
  }
  return size;
}

std::string FontOpenTag(const TTextStyleInfo& style, const TTextStyleInfo& base, TTagForm form) {
  std::string out = "<FONT size=" + std::to_string(HtmlFontSize(style.Size)) +
                    " color=" + HtmlColor(style.Color) + " face=\"" + style.FontName + "\">";
  if (form == TTagForm::Absolute) {
    AddTags(out, style, nullptr, false);
  } else {
    // Size, colour and face are written in full in both forms; only the emphasis is relative. Over
    // an italic base, a bold style first closes italic, then opens bold.
    AddTags(out, base, &style, true);
    AddTags(out, style, &base, false);
  }
  return out;
}

std::string FontCloseTag(const TTextStyleInfo& style, const TTextStyleInfo& base, TTagForm form) {
  std::string out;
  if (form == TTagForm::Absolute) {
    AddTags(out, style, nullptr, true);
  } else {
    // Undoes FontOpenTag, so it needs the same style, base and form: in that example it closes
    // bold and opens italic again, and the text after it is back in the base's emphasis.
    AddTags(out, style, &base, true);
    AddTags(out, base, &style, false);
  }
  return out + "</FONT>";
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (const char c = text[i]) {
      case '&':
        out += "&amp";
        break;
      case '>':
        out += "&gt";
        break;
      case '<':
        out += "&lt";
        break;
      // Browsers collapse a run of plain spaces into one. Three spaces become two non-breaking
      // ones and a plain one, which keeps the width and still lets the line wrap there.
      case ' ':
        // Every space of a run but the last becomes "&nbsp".
        out += i + 1 < text.size() && text[i + 1] == ' ' ? "&nbsp" : " ";
        break;
      default:
        out += c;
    }
  }
  return out;
}
