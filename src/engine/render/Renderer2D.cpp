/*
 * Turns interface drawing into batches of textured quads. Every drawing call ends in AddQuad,
 * which bakes canvas units into viewport pixels with the scale and offset Begin worked out, so
 * Begin has to come first. Flush closes a batch whenever its textures or clip can no longer be
 * shared, and either draws it at once or, while recording, stores it with the clip of that moment.
 * A recorded frame is compared quad by quad with the last one kept, then replayed inside a part of
 * the screen or just kept as the next base of comparison.
 */
#include "engine/render/Renderer2D.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Shaders.h"

namespace eng {

Renderer2D::Renderer2D(GlDevice& device) : device_(device) {}

// The names stay zero until Initialize makes them, so a renderer that was never initialized calls
// no GL here. Otherwise the context has to be current.
Renderer2D::~Renderer2D() {
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool Renderer2D::Initialize(std::string* error) {
    programs_.clear();
    // ProgramFor picks by position in this list, so the programs must stand in the same order as
    // the variants.
    for (int units : Shaders::SpriteVariants) {
        programs_.push_back(ShaderProgram::Create(device_.Profile(), Shaders::SpriteWith(units), error));
        if (!programs_.back()) return false;
    }
    white_ = Texture::Solid(0xffffffffu);
    atlas_ = std::make_unique<SpriteAtlas>();
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The attribute pointers below capture the array buffer bound now, and the vertex array itself
    // remembers the element buffer. Both are therefore bound while the vertex array is, and the
    // vertex array is released before anything else.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, texture));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void Renderer2D::Begin(const PixelRect& viewport, const glm::vec2& canvasSize) {
    viewport_ = viewport;
    canvasSize_ = canvasSize;
    // The smaller ratio fits the whole canvas and the offset centres it. A 720 x 1280 canvas in a
    // 1080 x 2400 viewport gives 1.5 and 1.875, so the scale is 1.5, the picture 1080 x 1920 and
    // the offset (0, 240).
    const float sx = canvasSize.x > 0 ? viewport.width / canvasSize.x : 1.0f;
    const float sy = canvasSize.y > 0 ? viewport.height / canvasSize.y : 1.0f;
    // The lower bound keeps the divisions by scale_ in the text methods finite when the viewport
    // has no size.
    scale_ = std::max(std::min(sx, sy), 1e-4f);
    offset_ = (glm::vec2(viewport.width, viewport.height) - canvasSize * scale_) * 0.5f;
    clips_.clear();
    // Quads still pending from a pass that was not ended are dropped here, not drawn.
    vertices_.clear();
    indices_.clear();
    slots_.clear();
    slotStamps_.clear();
    // A recorded frame is drawn after all of its parts: the atlas must not be refilled between them.
    if (recording_ && begunWhileRecording_) return;
    // The first Begin of a recording sets this, and later ones return above without advancing the
    // caches. Outside a recording it stays false, so each Begin counts as a new frame for them.
    begunWhileRecording_ = recording_;
    texts_.NextFrame();
    if (atlas_) atlas_->NextFrame();
}

void Renderer2D::End() {
    Flush();
    // DrawBatch leaves its clip set as the scissor, which would cut whatever is drawn next.
    device_.SetScissor(nullptr);
}

// Finds the texture's place in the current batch or gives it the next one. When all units are
// taken the batch is flushed, which empties the list, so the new texture starts the next batch in
// slot 0.
int Renderer2D::TextureSlot(unsigned texture, unsigned long stamp) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == texture) return static_cast<int>(i);
    }
    if (static_cast<int>(slots_.size()) == Shaders::SpriteTextureUnits) Flush();
    slots_.push_back(texture);
    slotStamps_.push_back(stamp);
    return static_cast<int>(slots_.size()) - 1;
}

void Renderer2D::AddQuad(const Texture& texture, const glm::vec2 corners[4], const Rect& uvInTexture,
                         const Color& color) {
    if (color.a <= 0.0f) return;
    unsigned id = texture.Id();
    // What the texture holds: its serial, or for the atlas how often it was emptied (a picture only
    // ever goes where the atlas had nothing since then).
    unsigned long stamp = texture.Serial();
    Rect uv = uvInTexture;
    // Only pictures inside the texture come from the atlas: beyond its edge the texture clamps,
    // the atlas would show its neighbours.
    const bool inside = std::min(uv.x, uv.Right()) >= 0.0f && std::max(uv.x, uv.Right()) <= 1.0f &&
                        std::min(uv.y, uv.Bottom()) >= 0.0f && std::max(uv.y, uv.Bottom()) <= 1.0f;
    if (atlasEnabled_ && atlas_ && inside) {
        if (const auto place = atlas_->Place(texture)) {
            id = atlas_->TextureId();
            // The complement puts small counts at the top of the range (0 clears gives the largest
            // value), away from small texture serials, so an atlas stamp and a serial do not pass
            // for each other.
            stamp = ~static_cast<unsigned long>(atlas_->Clears());
            // Maps fractions of the picture to fractions of the atlas: with a place at x 0.25 and
            // width 0.5, uv.x 0.5 becomes 0.5. A negative width stays negative, so mirrored
            // pictures stay mirrored.
            uv = Rect{place->x + uv.x * place->width, place->y + uv.y * place->height,
                      uv.width * place->width, uv.height * place->height};
        }
    }
    const float slot = static_cast<float>(TextureSlot(id, stamp));
    // Read after TextureSlot, which may flush and empty vertices_; an index taken earlier would
    // point past the new batch.
    const auto first = static_cast<uint32_t>(vertices_.size());
    const glm::vec2 uvs[4] = {
        {uv.x, uv.y}, {uv.Right(), uv.y}, {uv.Right(), uv.Bottom()}, {uv.x, uv.Bottom()}};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(Vertex{offset_ + corners[i] * scale_, uvs[i], color.ToVec4(), slot});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. FindChanges relies on a quad
    // being four consecutive vertices.
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + index);
}

// The plain white texture multiplied by the colour gives a solid rectangle, which can share a
// batch with sprites. Needs Initialize, which makes white_.
void Renderer2D::DrawRect(const Rect& rect, const Color& color) {
    DrawSprite(*white_, rect, color);
}

void Renderer2D::DrawSprite(const Texture& texture, const Rect& rect, const Color& color, const Rect& uv) {
    // The corners go round in the same order as the uvs in AddQuad, which is what pairs a corner
    // with its part of the picture.
    const glm::vec2 corners[4] = {
        {rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}};
    AddQuad(texture, corners, uv, color);
}

void Renderer2D::DrawQuad(const Texture& texture, const glm::vec2 corners[4], const Color& color,
                          const Rect& uv) {
    AddQuad(texture, corners, uv, color);
}

void Renderer2D::DrawNineSlice(const Texture& texture, const Rect& rect, const NineSliceBorder& border,
                               const Color& color, const Rect& uv, float borderScale) {
    // Borders in canvas units, shrunk together when the rectangle is smaller than both borders.
    float left = border.left * borderScale, right = border.right * borderScale;
    float top = border.top * borderScale, bottom = border.bottom * borderScale;
    // A negative size counts as its absolute value here: the slices run right and down from rect.x
    // and rect.y.
    const float w = std::abs(rect.width), h = std::abs(rect.height);
    // Two borders of 30 in a width of 40 give k = 2/3, so both become 20 and the middle column
    // vanishes. The texture parts below keep the full border, so the corners are squeezed rather
    // than cut off.
    if (left + right > w && left + right > 0) {
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > h && top + bottom > 0) {
        const float k = h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const float xs[4] = {rect.x, rect.x + left, rect.x + w - right, rect.x + w};
    const float ys[4] = {rect.y, rect.y + top, rect.y + h - bottom, rect.y + h};
    // Borders are texture pixels, so dividing by the texture's size gives fractions: 16 pixels of
    // a texture 64 wide are 0.25. borderScale changes the size on the canvas, not the part
    // sampled.
    const float us[4] = {uv.x, uv.x + border.left / tw, uv.Right() - border.right / tw, uv.Right()};
    const float vs[4] = {uv.y, uv.y + border.top / th, uv.Bottom() - border.bottom / th, uv.Bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Leaves out slices without area, such as those of a zero border or of a middle that
            // was squeezed away.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const glm::vec2 corners[4] = {{xs[column], ys[row]},
                                          {xs[column + 1], ys[row]},
                                          {xs[column + 1], ys[row + 1]},
                                          {xs[column], ys[row + 1]}};
            AddQuad(texture, corners,
                    Rect{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]}, color);
        }
    }
}

int Renderer2D::PixelSize(float size) const {
    return std::max(1, static_cast<int>(std::lround(size * scale_)));
}

// Measures by rasterising through the same cache that DrawText uses, in framebuffer pixels, and
// divides by the scale to get back to canvas units. The result therefore depends on the viewport
// of the last Begin.
glm::vec2 Renderer2D::MeasureText(Font& font, std::string_view utf8, float size, float wrapWidth, bool bold) {
    const RasterText& raster =
        texts_.Get(font, utf8, PixelSize(size), static_cast<int>(std::floor(wrapWidth * scale_)),
                   TextAlignment::UpperLeft, bold);
    return glm::vec2(raster.width, raster.height) / scale_;
}

void Renderer2D::DrawText(Font& font, std::string_view utf8, const Rect& rect, float size, const Color& color,
                          TextAlignment alignment, const TextOptions& options) {
    if (utf8.empty() || color.a <= 0.0f) return;
    // A wrap width of 0 means no wrapping, so a very narrow rectangle is held at 1 pixel to keep
    // wrapping on.
    const int wrap = options.wrap ? std::max(1, static_cast<int>(std::floor(rect.width * scale_))) : 0;
    const RasterText& raster = texts_.Get(font, utf8, PixelSize(size), wrap, alignment, options.bold);
    if (!raster.texture) return;
    const float width = raster.width / scale_, height = raster.height / scale_;
    // The alignment value counts through a grid of three columns and three rows: 5 is column 2,
    // row 1, the right edge at middle height. The free space is then shifted by 0, half or all of
    // it.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = rect.x + (rect.width - width) * 0.5f * column;
    float y = rect.y + (rect.height - height) * 0.5f * row;
    // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
    x = (std::round(offset_.x + x * scale_) - offset_.x) / scale_;
    // With offset 0 and scale 1.5, a y of 10.5 lands on pixel 15.75, is rounded to 16 and goes
    // back as 10.667, which AddQuad turns into 16 again.
    y = (std::round(offset_.y + y * scale_) - offset_.y) / scale_;
    DrawSprite(*raster.texture, Rect{x, y, width, height}, color);
}

void Renderer2D::PushClip(const Rect& rect) {
    // A batch has a single clip, so quads drawn so far must leave under the old one before it
    // changes.
    Flush();
    // Storing the intersection makes the top of the stack the effective clip, so ClipArea need not
    // walk the others.
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void Renderer2D::PopClip() {
    Flush();
    // A pop without a matching push changes nothing: the viewport remains the clip.
    if (!clips_.empty()) clips_.pop_back();
}

// Converts the top clip from canvas units with y down to framebuffer pixels with y up. In a
// viewport at y 0 and 1920 high, a clip whose lower edge is 300 pixels from the top gets y = 1620.
// Both edges are rounded on their own and then subtracted, so clips that share an edge on the
// canvas share it on screen.
PixelRect Renderer2D::ClipArea() const {
    PixelRect area = viewport_;
    if (!clips_.empty()) {
        const Rect& clip = clips_.back();
        const float left = offset_.x + clip.x * scale_, right = offset_.x + clip.Right() * scale_;
        const float top = offset_.y + clip.y * scale_, bottom = offset_.y + clip.Bottom() * scale_;
        area.x = viewport_.x + static_cast<int>(std::lround(left));
        area.width = static_cast<int>(std::lround(right)) - static_cast<int>(std::lround(left));
        area.y = viewport_.y + viewport_.height - static_cast<int>(std::lround(bottom));
        area.height = static_cast<int>(std::lround(bottom)) - static_cast<int>(std::lround(top));
    }
    return area;
}

void Renderer2D::ApplyClip() {
    const PixelRect area = ClipArea();
    device_.SetScissor(&area);
}

// Takes the first variant with enough texture units, so the variants must be in rising order. The
// last one serves when none before it suffices.
ShaderProgram& Renderer2D::ProgramFor(size_t textures) {
    size_t variant = 0;
    while (variant + 1 < programs_.size() && static_cast<size_t>(Shaders::SpriteVariants[variant]) < textures)
        ++variant;
    return *programs_[variant];
}

void Renderer2D::Flush() {
    if (indices_.empty() || programs_.empty()) {
        // Slots are dropped even without quads, so the next batch does not start with textures it
        // never samples.
        slots_.clear();
        slotStamps_.clear();
        return;
    }
    if (recording_) {
        // The clip is worked out now, because PushClip and PopClip change the stack right after
        // flushing.
        recorded_.push_back(Batch{viewport_, ClipArea(), slots_, slotStamps_, vertices_, indices_});
    } else {
        DrawBatch(viewport_, ClipArea(), slots_, vertices_, indices_);
    }
    vertices_.clear();
    indices_.clear();
    slots_.clear();
    slotStamps_.clear();
}

// Sets all the state it depends on, since the 3D pass uses the same device and, in a replay, the
// batches run long after they were filled.
void Renderer2D::DrawBatch(const PixelRect& viewport, const PixelRect& clip,
                           const std::vector<unsigned>& slots, const std::vector<Vertex>& vertices,
                           const std::vector<uint32_t>& indices) {
    device_.SetViewport(viewport);
    device_.SetScissor(&clip);
    device_.SetDepthTest(false, false);
    device_.SetCullBack(false);
    device_.SetBlend(BlendMode::Alpha);
    ShaderProgram& program = ProgramFor(slots.size());
    device_.UseProgram(program.Id());
    // Top is 0 and bottom the height, so vertex positions are pixels from the viewport's top-left
    // with y down.
    program.SetMat4("u_projection", glm::ortho(0.0f, static_cast<float>(viewport.width),
                                               static_cast<float>(viewport.height), 0.0f, -1.0f, 1.0f));
    for (size_t i = 0; i < slots.size(); ++i) {
        // Unit i holds slot i, the number AddQuad stored in the vertices.
        program.SetInt("u_texture" + std::to_string(i), static_cast<int>(i));
        device_.BindTexture(static_cast<int>(i), slots[i]);
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const size_t vertexBytes = vertices.size() * sizeof(Vertex);
    // Doubling on growth keeps the size steady over many draws. Allocating anew with no data lets
    // the driver hand out fresh storage instead of waiting for the GPU to finish with the old
    // contents.
    if (vertexBytes > vertexCapacity_) vertexCapacity_ = vertexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, vertexCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
    const size_t indexBytes = indices.size() * sizeof(uint32_t);
    if (indexBytes > indexCapacity_) indexCapacity_ = indexBytes * 2;
    // No bind is needed: the vertex array bound above brings its element buffer along.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
    device_.DrawTriangles(vertexArray_, static_cast<int>(indices.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i) device_.BindTexture(i, 0);
}

void Renderer2D::StartRecording() {
    recording_ = true;
    begunWhileRecording_ = false;
    // A recording that was never replayed or kept is discarded; replayed_ stays as the base of
    // comparison.
    recorded_.clear();
}

void Renderer2D::StopRecording() {
    // Flushed while recording_ is still set, so the last quads join the recording instead of being
    // drawn. The batches then wait for FindChanges and Replay.
    Flush();
    recording_ = false;
    begunWhileRecording_ = false;
}

// Compares all but the vertex contents. The stamps catch a texture whose contents changed under
// the same name, and equal indices and counts let FindChanges match quads by position.
bool Renderer2D::SameBatchShape(const Batch& a, const Batch& b) {
    return a.viewport == b.viewport && a.clip == b.clip && a.slots == b.slots && a.stamps == b.stamps &&
           a.vertices.size() == b.vertices.size() && a.indices == b.indices;
}

void Renderer2D::AddQuadPixels(const Batch& batch, size_t firstVertex, RedrawArea& area) {
    // Interface positions are viewport pixels from the top-left; the area counts from the bottom-left.
    glm::vec2 low(1e30f), high(-1e30f);
    for (size_t i = firstVertex; i < firstVertex + 4 && i < batch.vertices.size(); ++i) {
        low = glm::min(low, batch.vertices[i].position);
        high = glm::max(high, batch.vertices[i].position);
    }
    // Rounds outward and adds a pixel on each side. In a viewport at y 0 and 1280 high, a quad
    // from 100.2 to 150.5 below the top covers y 1128 up to 1181.
    const int x0 = batch.viewport.x + static_cast<int>(std::floor(low.x)) - 1;
    const int x1 = batch.viewport.x + static_cast<int>(std::ceil(high.x)) + 1;
    const int y0 = batch.viewport.y + batch.viewport.height - static_cast<int>(std::ceil(high.y)) - 1;
    const int y1 = batch.viewport.y + batch.viewport.height - static_cast<int>(std::floor(low.y)) + 1;
    area.Add({x0, y0, x1 - x0, y1 - y0});
}

void Renderer2D::FindChanges(RedrawArea& area) const {
    // Without a kept frame, or with another number of batches, quads cannot be paired, so
    // everything counts as changed.
    if (!replayedKnown_ || recorded_.size() != replayed_.size()) {
        area.AddWhole();
        return;
    }
    for (size_t b = 0; b < recorded_.size(); ++b) {
        const Batch& now = recorded_[b];
        const Batch& before = replayed_[b];
        if (!SameBatchShape(now, before)) {
            area.AddWhole();
            return;
        }
        for (size_t v = 0; v < now.vertices.size(); v += 4) {
            const size_t count = std::min<size_t>(4, now.vertices.size() - v);
            // Vertices consist of floats alone, so comparing bytes is enough; at worst, equal
            // values with different bits cause a needless redraw.
            if (std::memcmp(&now.vertices[v], &before.vertices[v], count * sizeof(Vertex)) == 0) continue;
            // The old place needs drawing too, to remove what stood there.
            AddQuadPixels(before, v, area);
            AddQuadPixels(now, v, area);
        }
    }
}

void Renderer2D::Replay(const PixelRect& part) {
    for (const Batch& batch : recorded_) {
        // Narrows the batch's own clip to the part. Batches that do not reach it are skipped, and
        // the rest are drawn with all their quads, cut by the scissor.
        const int x0 = std::max(batch.clip.x, part.x), y0 = std::max(batch.clip.y, part.y);
        const int x1 = std::min(batch.clip.x + batch.clip.width, part.x + part.width);
        const int y1 = std::min(batch.clip.y + batch.clip.height, part.y + part.height);
        if (x1 <= x0 || y1 <= y0) continue;
        DrawBatch(batch.viewport, {x0, y0, x1 - x0, y1 - y0}, batch.slots, batch.vertices, batch.indices);
    }
    device_.SetScissor(nullptr);
    KeepRecorded();
}

void Renderer2D::KeepRecorded() {
    // The swap makes this frame the base of comparison without copying. recorded_ then holds the
    // older frame, so it has to be cleared.
    std::swap(replayed_, recorded_);
    recorded_.clear();
    replayedKnown_ = true;
}

}  // namespace eng
