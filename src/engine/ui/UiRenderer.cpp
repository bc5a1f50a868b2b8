/*
 * Turns draw lists into Renderer2D calls. Install hooks up two callbacks: a text measurer, and an
 * overlay that refreshes each active canvas, collects its draw list and hands it to Paint. Paint
 * converts canvas units with y up to the renderer's y down and looks up sprites and fonts by name.
 * Both lookups remember their results, failures included, in the maps that registration also
 * writes to. The callbacks capture this object, so the destructor runs Uninstall.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

TextAlignment ToAlignment(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
            return TextAlignment::UpperLeft;
        case TextAnchor::UpperCenter:
            return TextAlignment::UpperCenter;
        case TextAnchor::UpperRight:
            return TextAlignment::UpperRight;
        case TextAnchor::MiddleLeft:
            return TextAlignment::MiddleLeft;
        case TextAnchor::MiddleCenter:
            return TextAlignment::MiddleCenter;
        case TextAnchor::MiddleRight:
            return TextAlignment::MiddleRight;
        case TextAnchor::LowerLeft:
            return TextAlignment::LowerLeft;
        case TextAnchor::LowerCenter:
            return TextAlignment::LowerCenter;
        case TextAnchor::LowerRight:
            return TextAlignment::LowerRight;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return TextAlignment::UpperLeft;
}

Color ToColor(glm::vec4 c) {
    return Color(c.r, c.g, c.b, c.a);
}

// Canvas units with y up to the renderer's y down from the top.
struct Flip {
    float height;
    glm::vec2 Point(glm::vec2 p) const { return {p.x, height - p.y}; }
    // A box is placed by its top edge after the flip, so its height is subtracted too: on a canvas
    // 600 high, y 100 with height 50 gives a top of 450.
    Rect Box(const UiRect& r) const { return {r.x, height - (r.y + r.height), r.width, r.height}; }
};

// A part (fractions from the lower-left) of a sprite's part of its texture (fractions from the top-left).
Rect SubUv(const Rect& sprite, const UiRect& part) {
    // The part's top edge lies at part.y + part.height from the bottom, hence the subtraction from
    // 1. For a sprite at {0.5, 0, 0.5, 0.5}, the part {0, 0, 0.5, 0.25} becomes {0.5, 0.375, 0.25,
    // 0.125}.
    return {sprite.x + part.x * sprite.width, sprite.y + (1.0f - part.y - part.height) * sprite.height,
            part.width * sprite.width, part.height * sprite.height};
}

// Keys must match exactly, case included.
std::optional<FontFace> SystemFace(const std::string& key) {
    if (key == "Japanese") return FontFace::Japanese;
    if (key == "Korean") return FontFace::Korean;
    if (key == "KoreanBold") return FontFace::KoreanBold;
    if (key == "Latin") return FontFace::Latin;
    return std::nullopt;
}

}  // namespace

void UiRenderer::RegisterSprite(const std::string& name, std::shared_ptr<Texture> texture, Rect uv) {
    // Replaces whatever is stored under the name, including the empty entry of an earlier failed
    // lookup, so a late registration still takes effect.
    sprites_[name] = {std::move(texture), uv};
}

void UiRenderer::RegisterFont(const std::string& key, std::shared_ptr<Font> font) {
    fonts_[key] = std::move(font);
}

const Texture& UiRenderer::White() {
    // Made on first use and kept; quads without a usable sprite are drawn with it in their command
    // colour.
    if (!white_) white_ = Texture::Solid(0xFFFFFFFFu);
    return *white_;
}

const UiRenderer::Sprite* UiRenderer::FindSprite(const std::string& name) {
    // An entry without a texture is a remembered failure: it returns null without searching the
    // resources or logging again.
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second.texture ? &it->second : nullptr;
    std::shared_ptr<Texture> texture;
    if (auto path = Resources::FindPath(name, "png")) {  // logs a missing name itself
        std::string error;
        texture = Texture::FromFile(path->string(), {}, &error);
        if (!texture) Log::Error("UI sprite " + name + " unreadable: " + error);
    }
    Sprite& entry = sprites_[name];  // remembered either way, so a missing picture is reported once
    entry.texture = std::move(texture);
    // A std::map does not move its entries on insertion, so this pointer survives later lookups of
    // other names.
    return entry.texture ? &entry : nullptr;
}

Font* UiRenderer::FindFont(const std::string& key) {
    // A stored null counts as found, so a font that could not be opened is neither retried nor
    // logged again.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    std::shared_ptr<Font> font;
    // This message stands when the key names no system face; otherwise OpenSystem is given the
    // string for its own error.
    std::string error = "unknown font key";
    if (auto face = SystemFace(key)) font = Font::OpenSystem(*face, &error);
    if (!font) Log::Error("UI font " + key + " unavailable: " + error);
    fonts_[key] = font;
    return font.get();
}

namespace {

// The width of the first `count` code points of a line.
float PrefixWidth(Renderer2D& renderer, Font& font, const std::string& text, int count, float size) {
    if (count <= 0) return 0.0f;
    // Caret and selection positions count code points, not bytes, so the text is decoded before
    // cutting; cutting bytes could split a character. A count past the end is limited to the whole
    // text.
    std::u32string points = Utf8::Decode(text);
    std::string prefix =
        Utf8::Encode(std::u32string_view(points).substr(0, std::min<size_t>(count, points.size())));
    return prefix.empty() ? 0.0f : renderer.MeasureText(font, prefix, size).x;
}

// Where the one line of an edited text starts and how tall it is, in the renderer's y-down units.
struct LineBox {
    float left;
    float top;
    float height;
};

LineBox LineFor(Renderer2D& renderer, Font& font, const UiDrawCommand& command, const Rect& box) {
    // Empty text has zero width, which still gives the caret a place: the left edge, centre or
    // right edge of the box, by alignment.
    float width = command.text.empty() ? 0.0f : renderer.MeasureText(font, command.text, command.fontSize).x;
    float height = command.fontSize * 1.2f;
    // Relies on TextAnchor listing three columns for each of three rows. MiddleRight is 5, so
    // column 2 and row 1: in a box 200 wide, text 80 wide starts (200 - 80) * 0.5 * 2 = 120 from
    // the left and is centred vertically.
    int column = static_cast<int>(command.alignment) % 3;
    int row = static_cast<int>(command.alignment) / 3;
    float left = box.x + (box.width - width) * 0.5f * static_cast<float>(column);
    float top = box.y + (box.height - height) * 0.5f * static_cast<float>(row);
    return {left, top, height};
}

}  // namespace

void UiRenderer::PaintSelection(Renderer2D& renderer, Font& font, const UiDrawCommand& command,
                                const Rect& box) {
    // An empty or reversed range draws nothing, so a command with only a caret passes through here
    // unharmed.
    if (command.selectionEnd <= command.selectionStart) return;
    LineBox line = LineFor(renderer, font, command, box);
    // Both edges are measured from the start of the line, so the bar begins at the first width and
    // spans their difference.
    float from = PrefixWidth(renderer, font, command.text, command.selectionStart, command.fontSize);
    float to = PrefixWidth(renderer, font, command.text, command.selectionEnd, command.fontSize);
    renderer.DrawRect({line.left + from, line.top, to - from, line.height}, ToColor(command.selectionColor));
}

void UiRenderer::PaintCaret(Renderer2D& renderer, Font& font, const UiDrawCommand& command, const Rect& box) {
    LineBox line = LineFor(renderer, font, command, box);
    // Index 0 puts the caret at the line's start, and an index beyond the text puts it after the
    // last character. The bar is 3 canvas units wide at any font size.
    float at = PrefixWidth(renderer, font, command.text, command.caretIndex, command.fontSize);
    renderer.DrawRect({line.left + at, line.top, 3.0f, line.height}, ToColor(command.caretColor));
}

void UiRenderer::PaintText(Renderer2D& renderer, Font& font, const UiDrawCommand& command, const Rect& box,
                           const TextOptions& options) {
    const TextAlignment alignment = ToAlignment(command.alignment);
    if (command.outlineWidth > 0.0f && command.outlineColor.a > 0.0f) {
        // The rim: the text drawn in the outline colour at sixteen points around a circle under it.
        const float width = command.outlineWidth;
        for (int step = 0; step < 16; ++step) {
            // The factor is a sixteenth of a full turn in radians (22.5 degrees), so 16 steps
            // close the circle; step 4 is a quarter turn and shifts the text by width along y
            // only. Changing the step count means changing this factor as well.
            const float angle = static_cast<float>(step) * 0.3926991f;
            Rect moved = box;
            moved.x += std::cos(angle) * width;
            moved.y += std::sin(angle) * width;
            renderer.DrawText(font, command.text, moved, command.fontSize, ToColor(command.outlineColor),
                              alignment, options);
        }
    }
    // Drawn last so the glyphs cover the inner part of the rim.
    renderer.DrawText(font, command.text, box, command.fontSize, ToColor(command.color), alignment, options);
}

void UiRenderer::Paint(Renderer2D& renderer, const UiDrawList& list, glm::vec2 canvasSize) {
    // The flip needs the height of the same canvas the list was made for, or everything shifts
    // vertically.
    Flip flip{canvasSize.y};
    for (const UiDrawCommand& command : list.commands) {
        switch (command.kind) {
            case UiDrawCommand::Kind::Quad: {
                const Sprite* sprite = command.sprite.empty() ? nullptr : FindSprite(command.sprite);
                // Renderer corners run top-left, top-right, bottom-right, bottom-left.
                glm::vec2 corners[4] = {flip.Point(command.corners[1]), flip.Point(command.corners[2]),
                                        flip.Point(command.corners[3]), flip.Point(command.corners[0])};
                // Without a sprite the command's uv is taken from the whole white texture.
                Rect uv = SubUv(sprite ? sprite->uv : Rect{0, 0, 1, 1}, command.uv);
                renderer.DrawQuad(sprite ? *sprite->texture : White(), corners, ToColor(command.color), uv);
                break;
            }
            case UiDrawCommand::Kind::NineSlice: {
                const Sprite* sprite = command.sprite.empty() ? nullptr : FindSprite(command.sprite);
                // An empty name and a picture that failed to load both end as a plain rectangle,
                // with the borders ignored.
                if (!sprite) {
                    renderer.DrawRect(flip.Box(command.rect), ToColor(command.color));
                    break;
                }
                // Borders are given in canvas units; one texture pixel is drawn as one unit.
                NineSliceBorder border{command.border.x, command.border.w, command.border.z,
                                       command.border.y};
                // The border was filled from x, w, z, y because the command stores left, bottom,
                // right, top; its values now run left, top, right, bottom.
                renderer.DrawNineSlice(*sprite->texture, flip.Box(command.rect), border,
                                       ToColor(command.color), sprite->uv, 1.0f);
                break;
            }
            case UiDrawCommand::Kind::Text: {
                Font* font = FindFont(command.fontKey);
                // Without a font nothing can be measured, so selection and caret are left out
                // along with the text.
                if (!font) break;
                TextOptions options;
                options.wrap = command.wrap;
                bool editing = command.caretIndex >= 0 || command.selectionEnd > command.selectionStart;
                // The order sets the layering: selection behind the glyphs, caret over them. The
                // caret is drawn even when the text is empty, so an empty field being edited still
                // shows it.
                if (editing) PaintSelection(renderer, *font, command, flip.Box(command.rect));
                if (!command.text.empty())
                    PaintText(renderer, *font, command, flip.Box(command.rect), options);
                if (command.caretIndex >= 0) PaintCaret(renderer, *font, command, flip.Box(command.rect));
                break;
            }
            case UiDrawCommand::Kind::PushClip:
                renderer.PushClip(flip.Box(command.rect));
                break;
            case UiDrawCommand::Kind::PopClip:
                renderer.PopClip();
                break;
        }
    }
}

UiRenderer::~UiRenderer() {
    Uninstall();
}

void UiRenderer::Uninstall() {
    // Makes repeated calls harmless, such as the destructor's after an explicit Uninstall.
    if (!installedOn_) return;
    // Only a render system that is still running can have the overlay taken out.
    if (RenderSystem::Current() == installedOn_) installedOn_->RemoveOverlay(overlay_);
    // The measurer captures this object, so it is cleared even when the render system is no longer
    // current.
    Text::SetMeasurer(nullptr);
    installedOn_ = nullptr;
    overlay_ = 0;
}

int UiRenderer::Install(RenderSystem& renderSystem, int order) {
    // Installing again first takes out the earlier callbacks, so one renderer never holds two
    // overlays.
    Uninstall();
    // The measurer keeps this pointer, so the renderer behind it must live until Uninstall.
    Renderer2D* measuring = &renderSystem.Interface();
    Text::SetMeasurer(
        [this, measuring](const std::string& key, const std::string& text, float size, float wrap) {
            Font* font = FindFont(key);
            // An unavailable font measures as zero size, in line with Paint leaving its text out.
            return font ? measuring->MeasureText(*font, text, size, wrap) : glm::vec2(0.0f);
        });
    installedOn_ = &renderSystem;
    overlay_ = renderSystem.AddOverlay(order, [this](Renderer2D& renderer, const PixelRect& screen) {
        // The screen size is set before any canvas is refreshed, and each canvas is refreshed
        // before it fills its list. Each then gets its own Begin and End, because canvas sizes in
        // units may differ.
        Canvas::SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
        for (Canvas* canvas : Canvas::ActiveCanvases()) {
            canvas->Refresh();
            UiDrawList list;
            canvas->Draw(list);
            glm::vec2 size = canvas->CanvasSize();
            renderer.Begin(screen, size);
            Paint(renderer, list, size);
            renderer.End();
        }
    });
    return overlay_;
}

}  // namespace eng
