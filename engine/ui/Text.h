#pragma once
// A label on a canvas: utf-8 `text` at `fontSize` canvas units in `color`, placed in its
// rectangle by one of nine `alignment` anchors, wrapped at the rectangle's width when `wrap` is
// set (between words, and between any two CJK characters), with explicit line breaks kept and
// an optional `outline`. With `richText`, colour tags change the colour of a span:
// "<color=red>12</color>" (named colours) and "<color=#RRGGBB>" or "<color=#RRGGBBAA>"; tags
// nest, an unclosed tag runs to the end, and anything else in angle brackets stays literal.
//
// The text is laid out once per change (text, style, size or screen scale) into spans of one
// colour per line; each span is rasterised through TextRenderer at the pixel size it shows at,
// which caches it, so an unchanged label is never rasterised again. Flat text is rasterised in
// white and tinted, so colour and fade changes do not rasterise either. Texts do not take
// fingers unless `raycastTarget` is set.

#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/TextRenderer.h"
#include "engine/ui/UIElement.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One span of a single colour, as tags parse it.
struct TextRun {
    std::string text;
    Color color;
    bool tagged = false;  // inside a colour tag (else it takes the label's colour)
    bool operator==(const TextRun&) const = default;
};

class Text : public UIElement {
public:
    Text();

    std::string text;
    float fontSize = 28.0f;  // canvas units
    Color color{255, 255, 255, 255};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    bool bold = false;
    float outline = 0.0f;  // canvas units; 0 = none
    Color outlineColor{0, 0, 0, 255};
    float lineSpacing = 1.0f;

    void SetText(std::string value) { text = std::move(value); }
    void SetColor(Color c) { color = c; }
    void SetAlpha(float alpha);  // 0..1

    // The size the text takes in canvas units, wrapped at the current width when `wrap` is set.
    Vec2 PreferredSize();
    // The text with its colour tags removed.
    std::string PlainText() const;

    // Splits tagged text into runs of one colour; `base` is the colour outside any tag.
    static std::vector<TextRun> ParseRichText(std::string_view text, Color base);
    // A colour from a tag value ("red", "#FF8800", "#FF880080"), or false when not one.
    static bool ParseColor(std::string_view value, Color& out);

    void Draw(UiDrawContext& context) override;

private:
    struct Span {
        std::string text;
        Color color;  // the tag's colour, when tagged
        bool tagged = false;
        Vec2 offset;  // pixels from the block's top-left, y down
        float width = 0;
    };
    struct LayoutKey {
        std::string text;
        float fontPixels = 0;
        float wrapPixels = 0;
        bool richText = true;
        bool bold = false;
        float outlinePixels = 0;
        float lineSpacing = 1;
        bool operator==(const LayoutKey&) const = default;
    };

    TextStyle StyleFor(float fontPixels, Color spanColor) const;
    // The colour a span shows in: its tag's (faded with the label) or the label's own.
    Color SpanColor(const Span& span) const;
    // Lays the text out again if anything it depends on changed.
    void EnsureLayout(float pixelsPerUnit, float widthUnits);

    LayoutKey key_;
    bool laidOut_ = false;
    float lastDrawnPpu_ = 0.0f;  // the pixel scale of the last Draw
    // Whether the layout in hand is the one for this scale and width.
    bool LaidOutFor(float pixelsPerUnit, float widthUnits) const;
    // Draws the layout in hand at `ppu` pixels a unit over `r`.
    void DrawLaidOut(UiDrawContext& context, float ppu, const Rect& r);
    std::vector<Span> spans_;
    std::vector<float> lineWidths_;
    std::vector<int> spanLine_;  // the line of each span
    Vec2 blockPixels_;
    float lineHeight_ = 0;
};

}  // namespace engine
