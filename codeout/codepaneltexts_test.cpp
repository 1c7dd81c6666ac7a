// The code panel's texts as a worker makes them: the files' texts, quickest first, the CSS of the
// dithered bar when dithering; and a job that stops when cancelled or when a text fails.
#include "codeout/codepaneltexts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "codeout/codetexts.h"
#include "codeout/codewriters.h"
#include "gradient/dither.h"
#include "gradient/stoplisttext.h"
#include "imagefile/bytesink.h"

namespace {

using TDelivered = std::vector<std::pair<TCodeText, std::string>>;

TDelivered RunJob(TCodeTextJob& job) {
  TDelivered delivered;
  EXPECT_EQ(job.Run([&](TCodeText which, std::string text) {
    delivered.emplace_back(which, std::move(text));
  }),
            nullptr);
  return delivered;
}

// A bar whose secondary part is long enough for dithering to change pixels.
TCodeTextInputs DitheredInputs() {
  TCodeTextInputs inputs;
  inputs.settings.width = 40;
  inputs.settings.height = 300;
  inputs.settings.split = 0.25f;
  inputs.dither = true;
  inputs.tokensGroup = "header";
  return inputs;
}

// The text of `which` for the bar of `inputs`, rendered anew.
std::string TextOf(TCodeText which, const TCodeTextInputs& inputs) {
  TBarImages bar(inputs.settings, {inputs.dither, false});
  return BuildCodeText(which, bar, inputs.tokensGroup);
}

std::string CssOf(const TBarSettings& settings, const TRasterImage& bar) {
  TCodeContent content;
  BuildCssCode(settings, bar, content);
  TMemorySink sink;
  WriteCssText(content, sink);
  return std::string(reinterpret_cast<const char*>(sink.Data().data()), sink.Data().size());
}

TEST(CodeTextJob, DeliversEachTextOnceQuickestFirst) {
  const TCodeTextInputs inputs = DitheredInputs();
  const TRasterImage bar = RenderBar(inputs.settings);
  TCodeTextJob job(inputs, std::make_shared<const TRasterImage>(CopyImage(bar)));
  const TDelivered delivered = RunJob(job);
  ASSERT_EQ(delivered.size(), std::size_t{kCodeTextCount});
  const TCodeText order[] = {TCodeText::ColorCodeList, TCodeText::ModernCss,
                             TCodeText::DesignTokens, TCodeText::Css};
  for (std::size_t i = 0; i < delivered.size(); ++i) {
    EXPECT_EQ(delivered[i].first, order[i]) << "text " << i;
    EXPECT_EQ(delivered[i].second, TextOf(order[i], inputs)) << "text " << i;
  }
}

// A part's stops are inputs of the texts: a bar that differs only in them gives other texts,
// each of which says them (the colour codes list them, the tokens keep them, the modern CSS
// keeps the hard stop hard).
TEST(CodeTextJob, TextsOfAPartsStops) {
  TCodeTextInputs inputs;
  inputs.settings.height = 100;
  inputs.settings.split = 1;
  TCodeTextInputs stopped = inputs;
  stopped.settings.stops1 =
      SplitStopLine(ReadStopList("#404040, #2A5298 40%, #FF0000 40%, 70%, #8B8B8B")).stops;
  ASSERT_NE(stopped, inputs);
  const struct {
    TCodeText which;
    const char* says;
  } cases[] = {{TCodeText::ColorCodeList, "Stop 3:\r\n#FF0000 40%\r\nMidpoint:\r\n70%\r\n"},
               {TCodeText::DesignTokens, "\"midpoint\": 0.7"},
               {TCodeText::ModernCss, " 40px, #FF0000 40px"}};
  for (const auto& c : cases) {
    const std::string text = TextOf(c.which, stopped);
    EXPECT_NE(text, TextOf(c.which, inputs)) << c.says;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

// The CSS embeds the dithered bar; the other texts stay those of the exact colours.
TEST(CodeTextJob, TheCssOfADitheredBarEmbedsTheDitheredBar) {
  TCodeTextInputs inputs = DitheredInputs();
  const TRasterImage bar = RenderBar(inputs.settings);
  const std::string dithered = TextOf(TCodeText::Css, inputs);
  EXPECT_EQ(dithered, CssOf(inputs.settings, RenderDitheredBar(inputs.settings)));
  const std::string tokens = TextOf(TCodeText::DesignTokens, inputs);
  inputs.dither = false;
  EXPECT_NE(TextOf(TCodeText::Css, inputs), dithered);
  EXPECT_EQ(TextOf(TCodeText::Css, inputs), CssOf(inputs.settings, bar));
  EXPECT_EQ(TextOf(TCodeText::DesignTokens, inputs), tokens);
}

// Before the preview first drew the bar there is none: the job renders it.
TEST(CodeTextJob, RendersABarNotOfTheSettings) {
  const TCodeTextInputs inputs = DitheredInputs();
  TCodeTextJob withBar(inputs, std::make_shared<const TRasterImage>(RenderBar(inputs.settings)));
  TCodeTextJob withNone(inputs, nullptr);
  EXPECT_EQ(RunJob(withNone), RunJob(withBar));
}

TEST(CodeTextJob, StopsWhenCancelled) {
  struct TCase {
    const char* name;
    std::size_t cancelAfter;  // texts delivered before Cancel()
  };
  for (const TCase c : {TCase{"before it runs", 0}, {"after one text", 1}, {"after three", 3}}) {
    TCodeTextJob job(DitheredInputs(), nullptr);
    if (c.cancelAfter == 0) job.Cancel();
    std::size_t delivered = 0;
    EXPECT_EQ(job.Run([&](TCodeText, std::string) {
      if (++delivered == c.cancelAfter) job.Cancel();
    }),
              nullptr)
        << c.name;
    EXPECT_EQ(delivered, c.cancelAfter) << c.name;
    EXPECT_TRUE(job.Cancelled()) << c.name;
  }
}

TEST(CodeTextJob, AnErrorEndsTheJobAndIsReturned) {
  TCodeTextJob job(DitheredInputs(), nullptr);
  int delivered = 0;
  const std::exception_ptr error = job.Run([&](TCodeText, std::string) {
    ++delivered;
    throw std::runtime_error("no room");
  });
  ASSERT_NE(error, nullptr);
  EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
  EXPECT_EQ(delivered, 1);
}

TEST(CopyImage, CopiesEveryPixel) {
  TBarSettings settings;
  settings.width = 7;
  settings.height = 3;
  const TRasterImage bar = RenderBar(settings);
  const TRasterImage copy = CopyImage(bar);
  ASSERT_EQ(copy.Width(), 7);
  ASSERT_EQ(copy.Height(), 3);
  EXPECT_NE(copy.Bits(), bar.Bits());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(copy.Pixel(x, y), bar.Pixel(x, y)) << x << "," << y;
  EXPECT_TRUE(CopyImage(TRasterImage()).IsEmpty());
}

}  // namespace
