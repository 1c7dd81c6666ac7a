#include "codeout/codetexts.h"

#include "codeout/codewriters.h"
#include "codeout/dataurl.h"
#include "gradient/stoplisttext.h"

namespace {

// The code view's styles as the code texts use them.
enum TCodeStyle { csComment = 0, csLabel = 1, csValue = 2, csPunctuation = 3 };

// Strictly above the limit: at exactly kPrimaryOnlyAbove the secondary part still counts, which
// matches the test for it in BuildColorCodes.
bool PrimaryOnly(const TBarSettings& s) { return s.split > kPrimaryOnlyAbove; }

// The background repeat line; none when no direction is selected, so that the browser repeats
// the bar both ways, its default.
std::string RepeatLine(int direction, std::string_view separator) {
  if (BarRepeat(direction) == brRepeatBoth) return {};
  // The separator is the text after the colon: a space in the snippet, nothing in the page. The
  // semicolon comes with BackgroundRepeat's text.
  return "background-repeat:" + std::string(separator) + BackgroundRepeat(direction);
}

// The hint after a stop, when it has one: "Midpoint:" and its place, or "Easing:" and its
// easing.
void AddHintLines(TCodeContent& content, const TStopHint& hint) {
  if (hint.kind == THintKind::midpoint) {
    content.AddLine("Midpoint:", csLabel);
    content.AddLine(StopPercentText(hint.midpoint), csValue);
  } else if (hint.kind == THintKind::easing) {
    content.AddLine("Easing:", csLabel);
    content.AddLine(EasingText(hint.easing), csValue);
  }
}

// Every stop of a part that has more than its two colours at the ends, each with its place and
// the hint after it: "Start:", "Stop 2:", ... "End:", the stops numbered along the line.
void AddStopLines(TCodeContent& content, const TStopLine& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool last = i + 1 == line.size();
    content.AddLine(i == 0 ? std::string("Start:")
                    : last ? std::string("End:")
                           : "Stop " + std::to_string(i + 1) + ":",
                    csLabel);
    content.AddLine(StopColorText(line[i].color) + " " + StopPercentText(line[i].position),
                    csValue);
    if (!last) AddHintLines(content, line[i].hintAfter);
  }
}

// The part's colours, and how it mixes them when that is not the gamma ramp's straight line. A
// part of two colours at its ends lists them alone, as it always has.
void AddColorBlock(TCodeContent& content, const char* heading, const TPartColors& part) {
  content.AddLine(heading, csComment);
  content.AddRule();
  if (part.stops.IsPlain()) {
    content.AddLine("Start:", csLabel);
    // Appended rather than `"#" + ...`, whose insert GCC 12 takes for an overlapping copy.
    content.AddLine(std::string("#").append(ColorToHex(part.start)), csValue);
    content.AddLine("End:", csLabel);
    content.AddLine(std::string("#").append(ColorToHex(part.end)), csValue);
  } else {
    AddStopLines(content, PartStopLine(part.start, part.end, part.stops));
  }
  if (part.mix.IsDefault()) return;
  content.AddLine("Mix:", csLabel);
  content.AddLine(MixSpaceText(part.mix.space) + ", " + EasingText(part.mix.easing), csValue);
}

// The image over a plain colour, then the repeat line.
void AddEmbeddedImage(TCodeContent& content, TColor background, const std::string& dataUrl,
                      const std::string& repeat) {
  content.AddLine("/* Embedded image method */", csComment);
  content.AddLine("", csComment);
  content.AddLine("background:#", csLabel);
  content.AppendToLine(ColorToHex(background), csValue);
  content.AppendToLine(" url(\"", csPunctuation);
  content.AppendToLine(dataUrl, csValue);
  content.AppendToLine("\");", csPunctuation);
  // The repeat line has to follow the background shorthand, which resets background-repeat. When
  // the bar repeats both ways the text is empty and this adds an empty line.
  content.AddLine(repeat, csLabel);
}

// The two-colour gradient in the forms of older browsers.
void AddTwoColorGradient(TCodeContent& content, const std::string& s, const std::string& e) {
  // Expects an empty content: as the first item this piece starts a line although it is appended.
  content.AppendToLine("/* For non CSS3 browsers */", csComment);
  content.AddLine("/* This code creates only 2 colors gradient */", csComment);
  content.AddLine("background:", csLabel);
  // The end colour is the plain fallback. A browser drops a background declaration it does not
  // understand and uses the last one it does, so the plain colour stands before the gradient
  // forms.
  content.AppendToLine("#" + e + ";", csValue);
  content.AppendToLine("/* For non CSS3 browsers */", csComment);
  content.AddLine("", csComment);

  content.AddLine("filter:  progid:DXImageTransform.Microsoft", csPunctuation);
  content.AppendToLine(".gradient(startColorstr='#", csPunctuation);
  content.AppendToLine(s, csValue);
  content.AppendToLine("',endColorstr='#", csPunctuation);
  content.AppendToLine(e, csValue);
  content.AppendToLine("');", csPunctuation);
  content.AppendToLine("/* for IE */", csComment);
  content.AddLine("", csComment);

  content.AddLine("background:", csLabel);
  // The text holds no line break, so AppendText adds one piece here, just as AppendToLine would.
  content.AppendText("-webkit-gradient(linear, left top, left bottom, from(#", csPunctuation);
  content.AppendToLine(s, csValue);
  content.AppendToLine("), to(#", csPunctuation);
  content.AppendToLine(e, csValue);
  content.AppendToLine("));", csPunctuation);
  content.AppendToLine("/* for Webkit browsers */", csComment);
  content.AddLine("", csComment);

  content.AddLine("background:", csLabel);
  content.AppendToLine("-moz-linear-gradient(top,  #", csPunctuation);
  content.AppendToLine(s, csValue);
  content.AppendToLine(",  #", csPunctuation);
  content.AppendToLine(e, csValue);
  content.AppendToLine(");", csPunctuation);
  content.AppendToLine("/* for Firefox 3.6+ */", csComment);
  content.AddRule();
}

// The CSS text's rule: one hyphen per item, as the view's text file draws a rule, inside a
// comment; bare hyphens would swallow the declaration after them.
std::string CssRuleLine(const TCodeContent& content) {
  // Count takes in every item, rules and empty lines too. The snippet with the two-colour gradient
  // has 38 items, 30 from the gradient and 8 from the image, so its rule is 38 hyphens between the
  // comment marks.
  return "/*" + std::string(content.Count(), '-') + "*/";
}

}  // namespace

const char* BackgroundRepeat(int splitDirection) {
  switch (BarRepeat(splitDirection)) {
    case brRepeatX:
      return "repeat-x;";
    case brRepeatY:
      return "repeat-y;";
    // Leaves the switch for the shared return below. RepeatLine handles this case itself and does
    // not ask for the text.
    case brRepeatBoth:
      break;
  }
  return "repeat;";
}

TColor CssBackgroundColor(const TBarSettings& settings) {
  // The colour behind the image is the end colour of the secondary part, or of the primary part
  // when that is the only one shown.
  return PrimaryOnly(settings) ? settings.end1 : settings.end2;
}

void BuildColorCodes(const TBarSettings& settings, TCodeContent& content) {
  content.ClearContent();
  if (settings.split >= kPrimaryCodesFrom) {
    AddColorBlock(content, "*Primary gradient Hex codes*", PartColors(settings, 0));
    content.AddRule();
  }
  if (settings.split <= kPrimaryOnlyAbove)
    AddColorBlock(content, "*Secondary gradient Hex codes*", PartColors(settings, 1));
}

void BuildCssCode(const TBarSettings& settings, const TRasterImage& bar, TCodeContent& content) {
  // Clearing comes first because the gradient's opening piece relies on an empty list to start its
  // line.
  content.ClearContent();
  const std::string repeat = RepeatLine(settings.splitDirection, " ");
  const std::string dataUrl = EncodeDataUrl(bar, "image/png");
  // The two-colour forms can describe only a single gradient, so they are left out as soon as the
  // secondary part counts. The image follows them, and its background declaration takes precedence
  // where the browser accepts it.
  if (PrimaryOnly(settings))
    AddTwoColorGradient(content, ColorToHex(settings.start1), ColorToHex(settings.end1));
  AddEmbeddedImage(content, CssBackgroundColor(settings), dataUrl, repeat);
}

std::string HtmlPageWithBackground(const std::string& background, const std::string& layout) {
  // The page's lines are separated by CR alone, with none after the last.
  return std::string("<html><body>\r <style type=\"text/css\">\rbody {\rmargin:0;\rpadding: 0;\r")
      .append(background)
      .append("\r")
      .append(layout)
      .append("\r}\r</style>\r</body></html>");
}

std::string BuildHtmlPage(const TBarSettings& settings, const TRasterImage& bar) {
  const TColor background = CssBackgroundColor(settings);
  return HtmlPageWithBackground("background: #" + ColorToHex(background) + " url(\"" +
                                    EncodeDataUrl(bar, "image/png") + "\");",
                                RepeatLine(settings.splitDirection, ""));
}

void SaveHtmlPage(const TBarSettings& settings, const TRasterImage& bar,
                  const std::string& fileName) {
  // The page is complete before the file sink is created, so an exception while encoding the image
  // comes before any work on the file.
  const std::string page = BuildHtmlPage(settings, bar);
  TFileSink file(fileName);
  file.Write(page.data(), page.size());
  file.Commit();
}

void WriteCssText(const TCodeContent& content, TByteSink& sink) {
  // Uses the same rule line as SaveCssFile, so that a rule in the snippet is a CSS comment
  // whichever of the two writes it.
  WriteCodeAsTextWithRuleLine(content, CssRuleLine(content), sink);
}

void SaveCssFile(const TCodeContent& content, const std::string& fileName) {
  SaveTextFileWithRuleLine(content, fileName, CssRuleLine(content));
}

void SaveCssSnippet(const TCodeContent& content, const TCodeStyles* styles,
                    const std::string& fileName) {
  SaveHtmlFile(content, styles, kCodeLeftMargin, fileName, "CSS Code");
}

// The colour codes' rules are empty lines: a rule of no width.
constexpr int kColorCodesRuleWidth = 0;

void WriteColorCodesText(const TCodeContent& content, TByteSink& sink) {
  WriteCodeAsText(content, kColorCodesRuleWidth, sink);
}

void SaveColorCodesText(const TCodeContent& content, const std::string& fileName) {
  SaveTextFile(content, fileName, kColorCodesRuleWidth);
}
