// Judges the exact colours of the program's CSS gradients with colorjs.io, an independent
// implementation of CSS Color 4: for a table of gradients of every kind (linear, radial, conic,
// repeating), every interpolation space, every hue method, hints, alpha, missing components and
// colours outside sRGB, the colour at places along the line must be the one worked out here,
// within 1e-6 of each channel (a 4000th of an 8-bit level).
//
// One reading is left out and counted: before the first stop and after the last, where that stop
// has a missing component, CSS Images 4 paints "the color of the color stop" (its missing
// component drawn as 0), while the program paints the pair's mix at that end (the component
// taken from the neighbour, as at the stop itself), which keeps the line continuous there.
//
// The expectation: colorjs.io parses each stop's colour and converts it into the interpolation
// space; the two stops about a place are mixed with colorjs.io's own Color.mix (premultiplied,
// with the hue method) where colorjs.io would mix them as they stand, and here, from colorjs.io's
// converted coordinates, where it would not (its range() maps colours outside the space's gamut
// first, which CSS does not, and its conversions drop missing components, which CSS carries
// forward to their analogues). The mix is converted to sRGB by colorjs.io and clipped per
// channel. colorjs.io has no gradients, so CSS Images 4's stop fix-up, repeat and hint curve are
// worked out here.
//
// Usage: node gradientcolor_test.mjs PATH_OF_GRADIENTCOLORDUMP
import { execFileSync } from "node:child_process";
import Color from "colorjs.io";

const tolerance = 1e-6;
const placesPerGradient = 40;

// The stops of each gradient: a colour with up to two positions, or a hint. A position's unit
// "L" is px (linear, radial) or deg (conic).
const stopSets = [
  ["red", "blue"],
  ["#1e3c72 10%", "40%", "rgb(255 200 0 / 0.5) 70%", "lime"],
  ["oklch(0.7 0.2 none)", "color(display-p3 0 1 0) 30% 50%", "lab(40 60 -80 / 0.7)"],
  ["white", "blue"],
  ["hsl(30 80% 50%)", "hsl(210 80% 50%)"],
  ["color(srgb none 0.5 1 / none)", "rgb(200 30 60 / 0.4) 20L", "transparent 60%", "75%",
   "oklab(0.5 0.1 -0.1)"],
  ["oklch(0.6 0.15 350)", "oklch(0.7 0.1 20) 50%", "oklch(0.5 0.2 200)"],
  ["color(srgb 1 0 0)", "color(srgb 0 0 1)"],
  ["lch(50 30 none / 0.8)", "hwb(none 20% 30%) 10%", "90%", "color(rec2020 0.1 0.9 0.2)"],
  ["color(prophoto-rgb 0.9 0.1 0.3) 20%", "color(xyz-d50 0.2 0.3 0.1) 15%", "30%",
   "color(a98-rgb 0 0.4 1) 80%"],
];
const rectangular = ["srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020",
                     "lab", "oklab", "xyz", "xyz-d50", "xyz-d65"];
const polar = ["hsl", "hwb", "lch", "oklch"];
const hueMethods = ["shorter", "longer", "increasing", "decreasing"];
const methods = [null, ...rectangular.map(space => ({ space })),
  ...polar.flatMap(space => hueMethods.map(hue => ({ space, hue })))];
const shapes = [
  { kind: "linear", prelude: "", length: 100 },
  { kind: "linear", prelude: "37deg", length: 250 },
  { kind: "radial", prelude: "circle farthest-side at 20% 30%", length: 180 },
  { kind: "radial", prelude: "closest-corner", length: 75 },
  { kind: "conic", prelude: "from 30deg at 40% 60%", length: 360 },
];

const colorjsIds = {
  "display-p3": "p3", "a98-rgb": "a98rgb", "prophoto-rgb": "prophoto", "xyz": "xyz-d65",
};
const idOf = space => colorjsIds[space] ?? space;
// CSS Color 4's analogous components, by colorjs.io's coordinate order of each space.
function kindsOf(id) {
  if (["lab", "oklab"].includes(id)) return ["lightness", "a", "b"];
  if (["lch", "oklch"].includes(id)) return ["lightness", "colorfulness", "hue"];
  if (id === "hsl") return ["hue", "colorfulness", "lightness"];
  if (id === "hwb") return ["hue", null, null];
  return ["red", "green", "blue"];
}
const hueIndexOf = id => kindsOf(id).indexOf("hue");
const isMissing = v => v === null || Number.isNaN(v);
const isLegacy = text => /^(#|rgba?\(|hsla?\(|hwb\(|[a-z]+$)/i.test(text);

function gradientText(shape, repeating, method, stops) {
  const unit = shape.kind === "conic" ? "deg" : "px";
  const head = [shape.prelude];
  if (method) head.push(`in ${method.space}${method.hue ? ` ${method.hue} hue` : ""}`);
  const prelude = head.filter(Boolean).join(" ");
  const items = stops.map(s => s.replace(/(\d)L\b/g, `$1${unit}`));
  return `${repeating ? "repeating-" : ""}${shape.kind}-gradient(` +
         `${prelude ? prelude + ", " : ""}${items.join(", ")})`;
}

// A position in line units: a percentage of the length, or px/deg as they stand.
const placeOf = (text, length) =>
  text.endsWith("%") ? (parseFloat(text) / 100) * length : parseFloat(text);

// CSS Images 4's colour stop fix-up: positions defaulted, clamped to be increasing, spread evenly
// where missing; each hint's place kept beside the stop before it.
function resolveStops(items, length) {
  const stops = [];
  for (const item of items) {
    const parts = item.split(/ (?![^(]*\))/);
    if (parts.length === 1 && /^[-\d.]/.test(parts[0])) {
      stops[stops.length - 1].hint = placeOf(parts[0], length);
      continue;
    }
    const color = parts[0];
    const positions = parts.slice(1).map(p => placeOf(p, length));
    if (positions.length === 0) positions.push(null);
    for (const place of positions) stops.push({ color, place });
  }
  if (stops[0].place === null) stops[0].place = 0;
  if (stops.at(-1).place === null) stops.at(-1).place = length;
  let largest = -Infinity;
  for (const stop of stops) {
    if (stop.place !== null) largest = stop.place = Math.max(stop.place, largest);
    if (stop.hint !== undefined) largest = stop.hint = Math.max(stop.hint, largest);
  }
  for (let i = 0; i < stops.length; ++i) {
    if (stops[i].place !== null) continue;
    let j = i;
    while (stops[j].place === null) ++j;
    const from = stops[i - 1].place, to = stops[j].place;
    for (let k = i; k < j; ++k) stops[k].place = from + ((to - from) * (k - i + 1)) / (j - i + 1);
  }
  return stops;
}

// The colour converted into the interpolation space as CSS Color 4 does it for interpolation:
// a missing component leaves its analogue missing; colorjs.io makes a powerless hue missing.
function convert(text, id) {
  const color = new Color(text);
  if (color.space.id === id) return { coords: [...color.coords], alpha: color.alpha };
  const coords = color.to(id).coords.map(v => v);
  const from = kindsOf(color.space.id), to = kindsOf(id);
  color.coords.forEach((v, i) => {
    if (!isMissing(v) || from[i] === null) return;
    const j = to.indexOf(from[i]);
    if (j >= 0) coords[j] = NaN;
  });
  return { coords, alpha: color.alpha };
}

function fixHues(h1, h2, method) {
  h1 = ((h1 % 360) + 360) % 360;
  h2 = ((h2 % 360) + 360) % 360;
  const d = h2 - h1;
  if (method === "shorter") {
    if (d > 180) h1 += 360; else if (d < -180) h2 += 360;
  } else if (method === "longer") {
    if (d > 0 && d < 180) h1 += 360; else if (d > -180 && d <= 0) h2 += 360;
  } else if (method === "increasing") {
    if (d < 0) h2 += 360;
  } else if (d > 0) {
    h1 += 360;
  }
  return [h1, h2];
}

// CSS Color 4's premultiplied mix, from colorjs.io's coordinates, alpha divided out again.
function ownMix(a, b, weight, id, hueMethod) {
  const hue = hueIndexOf(id);
  const c1 = [...a.coords], c2 = [...b.coords];
  for (let i = 0; i < 3; ++i) {
    if (isMissing(c1[i]) && !isMissing(c2[i])) c1[i] = c2[i];
    if (isMissing(c2[i]) && !isMissing(c1[i])) c2[i] = c1[i];
  }
  let a1 = a.alpha, a2 = b.alpha;
  if (isMissing(a1)) a1 = a2;
  if (isMissing(a2)) a2 = a1;
  if (hue >= 0 && !isMissing(c1[hue])) [c1[hue], c2[hue]] = fixHues(c1[hue], c2[hue], hueMethod);
  const alpha = a1 + (a2 - a1) * weight;
  const coords = c1.map((v, i) => {
    if (isMissing(v)) return NaN;
    if (i === hue) return v + (c2[i] - v) * weight;
    const mixed = v * a1 + (c2[i] * a2 - v * a1) * weight;
    return alpha === 0 ? 0 : mixed / alpha;
  });
  return { coords, alpha };
}

// colorjs.io's own mix, where its range() takes the colours as CSS does: nothing missing that it
// would drop, and both within the space's gamut (which it would map).
let colorjsMixes = 0, ownMixes = 0;
function mix(a, b, weight, id, hueMethod) {
  const hue = hueIndexOf(id);
  const plain = c => c.coords.every(v => !isMissing(v)) && !isMissing(c.alpha);
  const inGamut = c => new Color(id, c.coords.map(v => (isMissing(v) ? 0 : v)), c.alpha).inGamut();
  if (plain(a) && plain(b) && inGamut(a) && inGamut(b)) {
    ++colorjsMixes;
    const options = { space: id, premultiplied: true, hue: hueMethod ?? "shorter" };
    const mixed = Color.mix(new Color(id, a.coords, a.alpha), new Color(id, b.coords, b.alpha),
                            weight, options);
    return { coords: mixed.coords, alpha: mixed.alpha };
  }
  ++ownMixes;
  return ownMix(a, b, weight, id, hueMethod);
}

function drawn(color, id) {
  const alpha = Math.min(1, Math.max(0, isMissing(color.alpha) ? 0 : color.alpha));
  if (alpha === 0) return [0, 0, 0, 0];
  const srgb = new Color(id, color.coords.map(v => (isMissing(v) ? 0 : v)), alpha).to("srgb");
  return [...srgb.coords.map(v => Math.min(1, Math.max(0, v))), alpha];
}

// CSS Images 4's hint: the colour at the hint is halfway, along t ** (ln 0.5 / ln hint).
function weightOf(fraction, hint) {
  if (hint === undefined || hint === 0.5) return fraction;
  return Math.pow(fraction, Math.log(0.5) / Math.log(hint));
}

function expectedAt(gradient, t) {
  const { stops, converted, id, hueMethod, repeating } = gradient;
  const first = stops[0].place, last = stops.at(-1).place;
  if (repeating) t = first + ((((t - first) % (last - first)) + (last - first)) % (last - first));
  if (t < first) return drawn(converted[0], id);
  if (t >= last) return drawn(converted.at(-1), id);
  let i = 0;
  while (!(t >= stops[i].place && t < stops[i + 1].place)) ++i;
  const span = stops[i + 1].place - stops[i].place;
  const hint = stops[i].hint === undefined ? undefined : (stops[i].hint - stops[i].place) / span;
  const weight = weightOf((t - stops[i].place) / span, hint);
  return drawn(mix(converted[i], converted[i + 1], weight, id, hueMethod), id);
}

const gradients = [];
function addGradient(shape, repeating, method, items) {
    const stops = resolveStops(items, shape.length);
    const space = method ? method.space : stops.every(s => isLegacy(s.color)) ? "srgb" : "oklab";
    const id = idOf(space);
    const span = stops.at(-1).place - stops[0].place;
    const low = repeating ? -shape.length : -0.1 * shape.length;
    const high = repeating ? 2 * shape.length : 1.1 * shape.length;
    const places = Array.from({ length: placesPerGradient },
                              (_, k) => low + ((high - low) * (k + 0.37)) / placesPerGradient);
    if (repeating && span <= 0) return;
    gradients.push({
      text: gradientText(shape, repeating, method, items), length: shape.length, places, stops,
      id, hueMethod: method?.hue, repeating,
      converted: stops.map(s => convert(s.color, id)),
    });
}
let n = 0;
for (const items of stopSets)
  for (const method of methods) {
    addGradient(shapes[n % shapes.length], n % 3 === 1, method, items);
    ++n;
  }
addGradient(shapes[0], false, null, ["red", "blue"]);
addGradient(shapes[0], false, null, ["color(srgb 1 0 0)", "color(srgb 0 0 1)"]);

const input = gradients.map(g => `${g.length}\t${g.text}\t${g.places.join(" ")}`).join("\n");
const output = execFileSync(process.argv[2], { input: input + "\n" }).toString().trimEnd()
  .split("\n");
if (output.length !== gradients.length)
  throw new Error(`${output.length} answers to ${gradients.length} gradients`);

const hasMissing = c => c.coords.some(isMissing) || isMissing(c.alpha);
function beyondAMissingEnd(g, t) {
  if (g.repeating) return false;
  return (t < g.stops[0].place && hasMissing(g.converted[0])) ||
         (t >= g.stops.at(-1).place && hasMissing(g.converted.at(-1)));
}
let failures = 0, worst = 0, endsLeftOut = 0;
gradients.forEach((g, index) => {
  if (output[index].startsWith("error")) {
    if (++failures <= 40) console.log(`${g.text}: ${output[index]}`);
    return;
  }
  const colors = output[index].split(" | ").map(c => c.split(" ").map(Number));
  g.places.forEach((t, k) => {
    if (beyondAMissingEnd(g, t)) return void ++endsLeftOut;
    const expected = expectedAt(g, t);
    const distance = Math.max(...expected.map((v, i) => Math.abs(v - colors[k][i])));
    worst = Math.max(worst, distance);
    if (distance > tolerance && ++failures <= 40)
      console.log(`${g.text} at ${t}: ours ${colors[k].join(" ")}, expected ${expected.join(" ")}`);
  });
});

// The default space, by the gradients the program must mix in oklab and in srgb.
const byText = text => gradients.find(g => g.text === text);
for (const [text, id] of [["linear-gradient(color(srgb 1 0 0), color(srgb 0 0 1))", "oklab"],
                          ["linear-gradient(red, blue)", "srgb"]])
  if (byText(text)?.id !== id && ++failures) console.log(`${text} is not judged in ${id}`);

console.log(`${gradients.length} gradients, ${gradients.length * placesPerGradient} places ` +
            `(${colorjsMixes} mixed by colorjs.io's Color.mix, ${ownMixes} from its coordinates); ` +
            `worst channel difference ${worst.toExponential(2)}; ${endsLeftOut} places beyond an ` +
            `end stop with a missing component left out`);
if (failures) {
  console.log(`${failures} colours differ by more than ${tolerance}`);
  process.exit(1);
}
