/*
 * Turns a label's string into coloured runs, cuts the runs into units, packs the units into lines
 * and draws each span of a line as one textured quad. ParseRichText and Tokenize feed
 * EnsureLayout, which leaves its result, in pixels, in the span, line width and block size fields;
 * DrawLaidOut only reads them and converts back to canvas units. `key_` records the inputs of the
 * layout in hand, and StyleFor and DrawLaidOut read it, so EnsureLayout has to run before them.
 * PreferredSize and Draw share this one layout, and either may replace it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/draw/DrawList.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
// Names are in lower case because ParseColor lowers the tag's value before comparing; the first
// match wins.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},       {"green", 0x008000},    {"blue", 0x0000FF},   {"yellow", 0xFFFF00},
    {"white", 0xFFFFFF},     {"black", 0x000000},    {"grey", 0x808080},   {"gray", 0x808080},
    {"orange", 0xFFA500},    {"cyan", 0x00FFFF},     {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
    {"purple", 0x800080},    {"brown", 0xA52A2A},    {"lime", 0x00FF00},   {"silver", 0xC0C0C0},
    {"navy", 0x000080},      {"teal", 0x008080},     {"maroon", 0x800000}, {"olive", 0x808000},
    {"lightblue", 0xADD8E6}, {"darkblue", 0x0000A0}, {"pink", 0xFFC0CB},   {"gold", 0xFFD700},
};

// Gives -1 for anything but a hex digit, which ParseColor checks before it combines two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length in bytes of the utf-8 sequence starting with `lead` (1 for stray bytes).
int Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Yields the lead byte alone when the sequence would run past the end of `s`.
std::uint32_t DecodeAt(std::string_view s, std::size_t i, int len) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    if (len == 1 || i + len > s.size()) return b(i);
    // The mask keeps the lead byte's payload bits, and each further byte adds six. For E4 B8 AD
    // (`len` 3) the mask is 0x0F, so the value goes 0x4, 0x138, 0x4E2D.
    std::uint32_t cp = b(i) & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (b(i + k) & 0x3F);
    return cp;
}

// Characters that may break a line on either side: CJK ideographs, kana, hangul, full-width forms.
bool IsCjk(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

enum class UnitKind { Word, Space, Newline };
// `run` indexes the vector given to Tokenize and leads back to the unit's colour; `width` stays 0
// until EnsureLayout measures the unit in pixels.
struct Unit {
    std::string text;
    std::size_t run = 0;
    UnitKind kind = UnitKind::Word;
    float width = 0;
};

// Cuts runs into pieces a line may break between.
std::vector<Unit> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Unit> units;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::string_view s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            int len = Utf8Length(static_cast<unsigned char>(s[i]));
            // A sequence cut off by the end of the run is taken byte by byte, so `i` never steps
            // past the end.
            if (i + static_cast<std::size_t>(len) > s.size()) len = 1;
            std::uint32_t cp = DecodeAt(s, i, len);
            UnitKind kind = cp == '\n'                ? UnitKind::Newline
                            : cp == ' ' || cp == '\t' ? UnitKind::Space
                                                      : UnitKind::Word;
            // A character extends the last unit only within the same run, so a word whose colour
            // changes midway becomes two units. Looking at the first character of that unit is
            // enough: a CJK character never joins another, so it is alone in its unit.
            bool joins = kind == UnitKind::Word && !IsCjk(cp) && !units.empty() && units.back().run == r &&
                         units.back().kind == UnitKind::Word && !units.back().text.empty() &&
                         !IsCjk(DecodeAt(units.back().text, 0,
                                         Utf8Length(static_cast<unsigned char>(units.back().text[0]))));
            if (joins) {
                units.back().text.append(s.substr(i, len));
            } else if (cp != '\r') {
                // A carriage return gets no unit, so "\r\n" counts as one line break.
                units.push_back({std::string(s.substr(i, len)), r, kind, 0});
            }
            i += len;
        }
    }
    return units;
}

// Splits a word into its characters (for a word wider than the whole line).
std::vector<std::string> Characters(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = std::min<std::size_t>(Utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
        out.emplace_back(s.substr(i, len));
        i += len;
    }
    return out;
}
}  // namespace

Text::Text() { raycastTarget = false; }

void Text::SetAlpha(float alpha) {
    // Adding 0.5 rounds to the nearest step instead of down: 0.5 gives 128, and 1.0 still gives
    // 255.
    color.a = static_cast<std::uint8_t>(Mathf::Clamp01(alpha) * 255.0f + 0.5f);
}

// Strips one pair of matching quotes, then reads the value as hex digits or as a name in any
// letter case. `out` is written only on success.
bool Text::ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so six digits give an opaque colour: "#FF8800" becomes 255, 136, 0,
        // 255.
        std::uint8_t v[4] = {0, 0, 0, 255};
        for (std::size_t k = 0; k < hex.size() / 2; ++k) {
            int hi = HexDigit(hex[2 * k]), lo = HexDigit(hex[2 * k + 1]);
            if (hi < 0 || lo < 0) return false;
            v[k] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    std::string lower(value);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // utf-8 bytes can be where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& n : kNamedColors)
        if (n.name == lower) {
            out = Color::Hex(n.rgb);
            return true;
        }
    return false;
}

// Gathers literal text in `current` and turns it into a run whenever a tag changes the colour
// stack. "a<color=red>b</color>c" gives three runs: "a" in `base`, "b" in red and "c" in `base`.
std::vector<TextRun> Text::ParseRichText(std::string_view s, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        bool tagged = !stack.empty();
        Color c = tagged ? stack.back() : base;
        // `tagged` has to match as well as the colour: untagged text follows later changes of the
        // label's colour, while tagged text keeps its own.
        if (!runs.empty() && runs.back().tagged == tagged && runs.back().color == c)
            runs.back().text += current;
        else
            runs.push_back({current, c, tagged});
        current.clear();
    };
    constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            if (s.substr(i, kOpen.size()) == kOpen) {
                std::size_t end = s.find('>', i);
                Color c;
                if (end != std::string_view::npos &&
                    ParseColor(s.substr(i + kOpen.size(), end - i - kOpen.size()), c)) {
                    // Flushing comes before the push, since the text gathered so far belongs to
                    // the colour outside this tag. The closing tag flushes before its pop for the
                    // same reason.
                    flush();
                    stack.push_back(c);
                    i = end + 1;
                    continue;
                }
            } else if (s.substr(i, kClose.size()) == kClose && !stack.empty()) {
                flush();
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        // Also reached by a tag with a bad colour or no '>', and by a closing tag with nothing
        // open: the '<' is copied and the rest follows as plain characters.
        current += s[i++];
    }
    flush();
    return runs;
}

std::string Text::PlainText() const {
    if (!richText) return text;
    std::string out;
    for (const TextRun& r : ParseRichText(text, color)) out += r.text;
    return out;
}

// Takes the outline width from `key_`, so drawing uses the width the layout was measured with. For
// outlined text alpha is forced to 255; DrawLaidOut applies the fade through the tint, so fading
// leaves the style unchanged.
TextStyle Text::StyleFor(float fontPixels, Color spanColor) const {
    TextStyle st;
    st.fontSize = fontPixels;
    st.bold = bold;
    st.outline = key_.outlinePixels;
    st.outlineColor = outlineColor;
    // Flat text is rasterised white and tinted; outlined text needs its real colours.
    st.color = st.outline > 0 ? spanColor.WithAlpha(255) : Color{255, 255, 255, 255};
    return st;
}

Color Text::SpanColor(const Span& span) const {
    if (!span.tagged) return color;
    // The two alphas multiply: 128 in the tag and 128 on the label give 128 * 128 / 255 = 64.
    return span.color.WithAlpha(static_cast<std::uint8_t>(span.color.a * color.a / 255));
}

// Does nothing while the key is unchanged. The label's colour is left out of the key because
// SpanColor looks it up at draw time. A `wrapPixels` of 0 means no wrapping, which is also what a
// width of zero or less gives.
void Text::EnsureLayout(float pixelsPerUnit, float widthUnits) {
    LayoutKey key{text,
                  fontSize * pixelsPerUnit,
                  wrap ? std::max(0.0f, widthUnits * pixelsPerUnit) : 0.0f,
                  richText,
                  bold,
                  outline * pixelsPerUnit,
                  lineSpacing};
    if (laidOut_ && key == key_) return;
    key_ = std::move(key);
    laidOut_ = true;
    // Cleared before the return for empty text, so an empty label keeps no old spans and has a
    // size of zero.
    spans_.clear();
    lineWidths_.clear();
    spanLine_.clear();
    blockPixels_ = {};

    TextRenderer& tr = TextRenderer::Instance();
    // DrawLaidOut applies the same floor of one pixel, so measured and rasterised sizes agree.
    const float fontPx = std::max(1.0f, key_.fontPixels);
    const TextStyle measureStyle = StyleFor(fontPx, Color{});
    lineHeight_ = tr.LineHeight(fontPx) * std::max(0.1f, lineSpacing);
    if (text.empty()) return;

    std::vector<TextRun> runs =
        richText ? ParseRichText(text, color) : std::vector<TextRun>{{text, color, false}};
    std::vector<Unit> units = Tokenize(runs);
    const float maxW = key_.wrapPixels;

    // Break into lines of units.
    std::vector<std::vector<Unit>> lines(1);
    float x = 0;
    // Starts a new line when the unit would cross the limit: at `x` 80 with `maxW` 100, a unit 30
    // wide moves down. On an empty line a unit is placed even if too wide, so no blank line is put
    // before it.
    auto place = [&](Unit u) {
        if (maxW > 0 && x + u.width > maxW && !lines.back().empty()) {
            lines.emplace_back();
            x = 0;
            if (u.kind == UnitKind::Space) return;  // a break eats the space
        }
        x += u.width;
        lines.back().push_back(std::move(u));
    };
    for (Unit& u : units) {
        if (u.kind == UnitKind::Newline) {
            lines.emplace_back();
            x = 0;
            continue;
        }
        u.width = tr.MeasureText(u.text, measureStyle).x;
        // Each character goes through `place` on its own, so a long word begins in the room left
        // on the current line.
        if (maxW > 0 && u.width > maxW && u.kind == UnitKind::Word) {
            for (std::string& ch : Characters(u.text)) {
                Unit piece{std::move(ch), u.run, UnitKind::Word, 0};
                piece.width = tr.MeasureText(piece.text, measureStyle).x;
                place(std::move(piece));
            }
            continue;
        }
        place(std::move(u));
    }

    // Merge each line into spans of one colour and measure them whole.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Trailing spaces are dropped so that centred and right-aligned lines are placed by their
        // visible text.
        auto& line = lines[l];
        while (!line.empty() && line.back().kind == UnitKind::Space) line.pop_back();
        float lx = 0;
        for (std::size_t k = 0; k < line.size();) {
            Span span;
            const TextRun& run = runs[line[k].run];
            span.color = run.color;
            span.tagged = run.tagged;
            // The first unit matches itself, so `k` advances on every pass of the outer loop.
            while (k < line.size() && runs[line[k].run].tagged == span.tagged &&
                   runs[line[k].run].color == span.color)
                span.text += line[k++].text;
            // Measured again as a whole, since the width of joined text need not equal the sum of
            // its parts.
            span.width = tr.MeasureText(span.text, measureStyle).x;
            span.offset = {lx, static_cast<float>(l) * lineHeight_};
            lx += span.width;
            spans_.push_back(std::move(span));
            spanLine_.push_back(static_cast<int>(l));
        }
        // Empty lines get an entry too, which keeps the indices in `spanLine_` valid.
        lineWidths_.push_back(lx);
        blockPixels_.x = std::max(blockPixels_.x, lx);
    }
    blockPixels_.y = static_cast<float>(lines.size()) * lineHeight_;
}

// Without a canvas one unit counts as one pixel. A scale of zero or less also becomes 1, which
// keeps the division below valid.
Vec2 Text::PreferredSize() {
    const Canvas* c = canvas();
    const UiFrame frame = RectTransform::FrameOf(gameObject());
    float ppu = c ? c->scaleFactor() * frame.toCanvas.UniformScale() : 1.0f;
    if (ppu <= 0) ppu = 1;
    EnsureLayout(ppu, frame.rect.w);
    return blockPixels_ / ppu;
}

namespace {
// Held text is drawn at most this much larger than it was laid out (1 / 0.85, about 18 %).
constexpr float kMostBlowUp = 0.85f;
}  // namespace

void Text::Draw(UiDrawContext& context) {
    float ppu = context.pixelsPerUnit;
    if (ppu <= 0) return;
    const Rect r = context.frame.LocalRect();
    TextRenderer& text = TextRenderer::Instance();
    const float seenPpu = ppu;
    if (text.frameBudget() > 0.0 && !LaidOutFor(ppu, r.w)) {
        // Under a frame budget (a game being played) new text waits for room, and text whose
        // scale is still moving (a panel popping in) keeps its last layout, drawn scaled, until
        // the scale holds still - unless that would blow it up by more than a little: a first
        // look or a pop-in never costs one frame all its text.
        const bool sameText = laidOut_ && key_.text == this->text && fontSize > 0.0f;
        // Compared before `lastDrawnPpu_` is overwritten on the next line; the other order would
        // never see movement.
        const bool moving = ppu != lastDrawnPpu_;
        lastDrawnPpu_ = seenPpu;
        // `fontPixels / fontSize` is the scale of the layout in hand. If that is 1.0, a `ppu` of
        // 1.1 keeps it (limit 0.935), while 1.25 does not (limit 1.0625).
        const bool blownUp = sameText && key_.fontPixels / fontSize < ppu * kMostBlowUp;
        if (sameText && (text.FrameBudgetSpent() || (moving && !blownUp))) {
            // Held offsets are pixels at the old scale, so they must be divided by that scale.
            // EnsureLayout below is asked for it too, so a changed width or style still lays out
            // again.
            ppu = key_.fontPixels / fontSize;
        } else if (text.FrameBudgetSpent()) {
            return;  // drawn from a later frame
        } else {
            const auto start = std::chrono::steady_clock::now();
            EnsureLayout(ppu, r.w);
            DrawLaidOut(context, ppu, r);
            text.AddFrameSpent(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            return;
        }
    }
    // Stores the scale on screen and not `ppu`, which may be the held one by now; otherwise a
    // scale standing still would look like movement in the next frame.
    lastDrawnPpu_ = seenPpu;
    EnsureLayout(ppu, r.w);
    DrawLaidOut(context, ppu, r);
}

// Compares against the same values EnsureLayout puts into its key, without copying the text. A
// field added to LayoutKey must be added here as well.
bool Text::LaidOutFor(float pixelsPerUnit, float widthUnits) const {
    if (!laidOut_) return false;
    return key_.text == text && key_.fontPixels == fontSize * pixelsPerUnit &&
           key_.wrapPixels == (wrap ? std::max(0.0f, widthUnits * pixelsPerUnit) : 0.0f) &&
           key_.richText == richText && key_.bold == bold && key_.outlinePixels == outline * pixelsPerUnit &&
           key_.lineSpacing == lineSpacing;
}

// `ppu` has to be the scale the layout was made at.
void Text::DrawLaidOut(UiDrawContext& context, float ppu, const Rect& r) {
    if (spans_.empty()) return;

    const int anchor = static_cast<int>(alignment);
    // Relies on the order of TextAnchor: MiddleRight is 5, so row 1 and column 2.
    const int row = anchor / 3, col = anchor % 3;  // row 0 upper, col 0 left
    const float bh = blockPixels_.y / ppu;
    // y points up, so this is the block's upper edge. With `r.y` -50, `r.h` 100 and `bh` 40 it is
    // 50, 20 or -10 for the upper, middle and lower rows.
    const float top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + bh) * 0.5f : r.y + bh;
    const float pad = key_.outlinePixels / ppu;  // outlined glyphs grow by the outline on each side

    TextRenderer& tr = TextRenderer::Instance();
    const float fontPx = std::max(1.0f, key_.fontPixels);
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const Span& span = spans_[i];
        const Color shown = SpanColor(span);
        const TextTexture& tex = tr.GetPacked(span.text, StyleFor(fontPx, shown));
        if (tex.texture == 0) continue;
        // Each line is aligned by its own width, not the block's.
        const float lw = lineWidths_[static_cast<std::size_t>(spanLine_[i])] / ppu;
        const float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.w - lw) * 0.5f : r.x + r.w - lw;
        // The texture holds the text's ink, or its whole box.
        const Rect ink = tex.ink.w > 0.0f ? tex.ink : Rect{0.0f, 0.0f, tex.size.x, tex.size.y};
        const float w = ink.w / ppu, h = ink.h / ppu;
        const float x = x0 + (span.offset.x + ink.x) / ppu - pad;
        // Offsets run down while y runs up, hence the subtraction; `pad` moves the quad up and
        // left so an outline does not shift the letters.
        const float yTop = top - (span.offset.y + ink.y) / ppu + pad;
        // Outlined textures already hold their colours, so only alpha goes into the tint; the full
        // colour would be applied twice.
        const Color tintColor =
            key_.outlinePixels > 0 ? Tinted(Color{255, 255, 255, shown.a}) : Tinted(shown);
        context.list.AddQuadTextured(tex.texture, {x, yTop - h, w, h}, tintColor, tex.uv);
    }
}

}  // namespace engine
