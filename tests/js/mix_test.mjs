// Judges each part's mix with colorjs.io, an independent implementation of CSS Color 4: for a
// table of color pairs, spaces, easings and lengths, every line of the bar must be colorjs.io's
// interpolation at the eased progress, clipped to sRGB: its 16-bit samples within 0.005 of a
// level, its bytes that color rounded (within half a level and the same 0.005).
//
// Usage: node mix_test.mjs PATH_OF_MIXDUMP
import { execFileSync } from "node:child_process";
import Color from "colorjs.io";

const pairs = [
  ["FF0000", "0000FF"], ["000000", "FFFFFF"], ["808080", "00C0FF"], ["1E3C72", "2A5298"],
  ["FFFF00", "FF00FF"], ["00FF00", "FF00FF"], ["202020", "303030"], ["F0E0D0", "102030"],
];
const spaces = {
  "srgb": { space: "srgb" },
  "srgb-linear": { space: "srgb-linear" },
  "oklab": { space: "oklab" },
  "oklch": { space: "oklch", hue: "shorter" },
  "oklch-longer": { space: "oklch", hue: "longer" },
};
const lengths = [1, 2, 3, 17, 256, 1000, 2000];

// CSS Easing Functions, worked out here on their own: a curve by bisection on x, steps from
// whole numbers.
function curve(x1, y1, x2, y2) {
  const at = (p1, p2, s) => 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
  return (k, n) => {
    const t = k / n;
    let low = 0, high = 1;
    for (let i = 0; i < 80; ++i) {
      const s = (low + high) / 2;
      if (at(x1, x2, s) < t) low = s; else high = s;
    }
    return at(y1, y2, (low + high) / 2);
  };
}
function steps(count, position) {
  const jumps = { "jump-none": count - 1, "jump-both": count + 1 }[position] ?? count;
  const early = ["jump-start", "start", "jump-both"].includes(position) ? 1 : 0;
  return (k, n) => {
    const step = (k * count - ((k * count) % n)) / n + early;
    return Math.min(step, jumps) / jumps;
  };
}
const easings = {
  "linear": (k, n) => k / n,
  "ease": curve(0.25, 0.1, 0.25, 1),
  "ease-in-out": curve(0.42, 0, 0.58, 1),
  "cubic-bezier(0.3, 1.6, 0.7, -0.6)": curve(0.3, 1.6, 0.7, -0.6),
  "steps(7, jump-none)": steps(7, "jump-none"),
  "steps(5, jump-start)": steps(5, "jump-start"),
};

const cases = [];
for (const [start, end] of pairs)
  for (const space of Object.keys(spaces))
    for (const easing of Object.keys(easings))
      lengths.forEach((length, i) =>
        cases.push({ start, end, space, easing, length, across: (i + cases.length) % 2 }));

const input = cases.map(c => `${c.start} ${c.end} ${c.space} ${c.length} ${c.across} ${c.easing}\n`);
const output = execFileSync(process.argv[2], { input: input.join(""), maxBuffer: 1 << 30 })
  .toString().trimEnd().split("\n");
if (output.length !== cases.length) throw new Error(`${output.length} answers to ${cases.length} cases`);

const clip = v => Math.min(Math.max(v, 0), 1) * 255;
let failures = 0, worstSample = 0, worstByte = 0, lines = 0;
cases.forEach((c, i) => {
  const range = Color.range(new Color("#" + c.start), new Color("#" + c.end),
                            { ...spaces[c.space], outputSpace: "srgb" });
  output[i].split(" ").forEach((item, k) => {
    const values = item.split(",").map(Number);
    const u = Math.min(Math.max(easings[c.easing](k, c.length), 0), 1);
    const exact = range(u).coords.map(clip);
    ++lines;
    for (let channel = 0; channel < 3; ++channel) {
      const sampleOff = Math.abs(values[3 + channel] / 257 - exact[channel]);
      const byteOff = Math.abs(values[channel] - exact[channel]);
      worstSample = Math.max(worstSample, sampleOff);
      worstByte = Math.max(worstByte, byteOff);
      if ((sampleOff > 0.005 || byteOff > 0.505) && ++failures <= 10)
        console.error(`#${c.start} to #${c.end} in ${c.space}, ${c.easing}, line ${k} of ` +
                      `${c.length}: channel ${channel} is ${values[channel]} ` +
                      `(${values[3 + channel]}/65535), colorjs.io gives ${exact[channel] / 255}`);
    }
  });
});
console.log(`${cases.length} parts, ${lines} lines: samples within ${worstSample.toFixed(5)} ` +
            `of a level, bytes within ${worstByte.toFixed(5)}`);
if (failures) {
  console.error(`${failures} channels wrong`);
  process.exit(1);
}
