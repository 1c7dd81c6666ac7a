// Judges the program's CSS colours with colorjs.io, an independent implementation of CSS Color 4:
// for a table of texts in every syntax and space (with `none`, colours outside sRGB, hues past
// 360 and below 0), the colour read, its conversion to every space, its CSS gamut mapping into
// sRGB (colorjs.io's toGamut, method "css") and its clipping must agree with colorjs.io's within
// 1e-9 of each component's scale (a98-rgb's within 1e-7, a hue within 1e-7 degrees where its
// colour has a hue), and a missing component must be missing in both (the mapped and clipped
// colours are drawn, so theirs count as 0).
//
// Usage: node csscolor_test.mjs PATH_OF_CSSCOLORDUMP
import { execFileSync } from "node:child_process";
import Color from "colorjs.io";

const texts = [
  // Hex, named colours, transparent.
  "#F00", "#1e3c72", "#abcd", "#12345678", "#FFFFFF", "#000", "RebeccaPurple", "lightgoldenrodyellow",
  "transparent", "gray", "navy",
  // rgb() and rgba(), legacy and modern.
  "rgb(255, 0, 0)", "rgba(30, 60, 114, 0.5)", "rgb(10%, 20%, 30%)", "rgba(10%, 20%, 30%, 40%)",
  "rgb(30 60 114)", "rgb(30 60 114 / 25%)", "rgb(none 128 255)", "rgb(12.5 50% 1e2 / none)",
  "rgba(255 255 0 / .75)",
  // hsl() and hsla(), legacy and modern; hues past 360 and below 0, angle units.
  "hsl(120, 50%, 25%)", "hsla(210deg, 40%, 60%, 0.3)", "hsl(720.5 30% 40%)", "hsl(-90 80 50)",
  "hsl(1.5turn 60% 50%)", "hsl(3rad 70% 45% / 80%)", "hsl(200grad 40% 50%)", "hsl(none 50% 50%)",
  "hsl(30 0% 50%)",
  // hwb().
  "hwb(90 20% 30%)", "hwb(-45deg 10 10 / 0.5)", "hwb(400 60% 60%)", "hwb(none 0% 0%)",
  // lab() and lch().
  "lab(50 40 -20)", "lab(75% 100% -50% / 0.4)", "lab(30 none 10)", "lab(90 -150 130)",
  "lch(50 30 300)", "lch(60% 100% -30deg)", "lch(40 0 120)", "lch(70 80 none)", "lch(52 120 1000)",
  // oklab() and oklch().
  "oklab(0.6 0.1 -0.05)", "oklab(40% -100% 50% / 30%)", "oklab(0.7 none none)",
  "oklch(0.7 0.15 200)", "oklch(60% 100% 3rad)", "oklch(0.5 0.3 -60)", "oklch(0.8 0.4 140)",
  "oklch(0.9 0 90)", "oklch(0.65 0.2 none / none)", "oklch(0.4 0.25 725)",
  // color() in every predefined space, in and out of gamut.
  "color(srgb 0.2 0.4 0.6)", "color(srgb 1.2 -0.1 0.5)", "color(srgb-linear 0.5 20% none)",
  "color(display-p3 1 0 0)", "color(display-p3 0 1 0 / 0.5)", "color(display-p3 -0.2 0.5 1.1)",
  "color(a98-rgb 0.3 0.9 0.1)", "color(a98-rgb 0 1 0)", "color(prophoto-rgb 0.4 0.6 0.2)",
  "color(prophoto-rgb 0.01 0.02 0.9)", "color(rec2020 0.5 0.2 0.1)", "color(rec2020 0 0 1)",
  "color(rec2020 -0.01 0.005 0.3)", "color(xyz 0.2 0.3 0.4)", "color(xyz-d65 0.95 1 1.09)",
  "color(xyz-d50 0.3 0.2 0.1 / 60%)", "color(xyz-d50 0.9642956764295677 1 0.8251046025104602)",
];

const ourNames = {
  "p3": "display-p3", "a98rgb": "a98-rgb", "prophoto": "prophoto-rgb", "xyz": "xyz-d65",
};
const spaceIds = ["srgb", "srgb-linear", "p3", "a98rgb", "prophoto", "rec2020", "xyz-d50",
                  "xyz-d65", "lab", "lch", "oklab", "oklch", "hsl", "hwb"];
const hueIndex = { "lch": 2, "oklch": 2, "hsl": 0, "hwb": 0 };
const isMissing = v => v === null || Number.isNaN(v);

const output = execFileSync(process.argv[2], { input: texts.join("\n") + "\n" })
  .toString().trimEnd().split("\n");
if (output.length !== texts.length) throw new Error(`${output.length} answers to ${texts.length} texts`);

let failures = 0;
function fail(text, what, ours, theirs) {
  if (++failures <= 40) console.log(`${text}: ${what}: ours ${ours}, colorjs.io ${theirs}`);
}
// Whether the colour in this space has a hue worth comparing (chroma, saturation, or colour
// left by whiteness and blackness).
function hasHue(id, coords) {
  const value = v => (isMissing(v) ? 0 : v);
  if (id === "lch") return value(coords[1]) > 1e-3;
  if (id === "oklch") return value(coords[1]) > 1e-5;
  if (id === "hsl") return value(coords[1]) > 1e-3;
  return value(coords[1]) + value(coords[2]) < 100 - 1e-3;
}
// a98-rgb's curve has an infinite slope at 0, so rounding in the last bits of a channel near 0
// shows as much as 1e-7 there.
const tolerance = (id, i, scale) => (i === 3 ? 1e-9 : id === "a98rgb" ? 1e-7 : 1e-9 * scale);
function compare(text, what, id, ours, color, resolved = false) {
  const [space, ...values] = ours.trim().split(" ");
  const expectedName = ourNames[id] ?? id;
  if (space !== expectedName) return fail(text, what + " space", space, expectedName);
  const theirs = [...color.coords, color.alpha].map(v => (resolved && isMissing(v) ? 0 : v));
  const scale = Math.max(1, ...color.coords.filter(v => !isMissing(v)).map(Math.abs));
  theirs.forEach((expected, i) => {
    const mine = values[i] === "none" ? null : Number(values[i]);
    if (isMissing(mine) !== isMissing(expected)) {
      if (i === hueIndex[id] && !hasHue(id, color.coords)) return;
      return fail(text, `${what} component ${i}`, values[i], expected);
    }
    if (isMissing(mine)) return;
    if (i === hueIndex[id]) {
      if (!hasHue(id, color.coords)) return;
      const off = Math.abs(((mine - expected) % 360 + 540) % 360 - 180);
      if (off > 1e-7) fail(text, `${what} hue`, mine, expected);
    } else if (Math.abs(mine - expected) > tolerance(id, i, scale)) {
      fail(text, `${what} component ${i}`, mine, expected);
    }
  });
}

texts.forEach((text, n) => {
  const parts = output[n].split(" | ");
  if (parts[0].startsWith("error")) return fail(text, "reading", parts[0], "a color");
  const color = new Color(text);
  compare(text, "as read", color.space.id, parts[0], color);
  spaceIds.forEach((id, i) => compare(text, `in ${id}`, id, parts[1 + i], color.to(id)));
  compare(text, "gamut-mapped", "srgb", parts[15], color.clone().toGamut({ space: "srgb", method: "css" }).to("srgb"),
          true);
  compare(text, "clipped", "srgb", parts[16], color.clone().toGamut({ space: "srgb", method: "clip" }).to("srgb"),
          true);
});
console.log(`${texts.length} colors, ${failures} disagreements`);
process.exit(failures ? 1 : 0);
