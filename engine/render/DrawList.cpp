/*
 * Collects a frame's geometry in shared vertex and index arrays and plays it back to a render
 * backend in as few draw calls as draw order allows. Each add records an item holding its state
 * and its ranges in those arrays, with indices counted from the item's own first vertex. Flush
 * sorts the items, merges neighbours of equal state and rebases their indices onto the merged
 * batch. Clear empties items and arrays together, since items refer to the arrays by offset.
 * Reserved vertices must be claimed by AddReserved before other vertices are added.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <type_traits>

#include "engine/render/Texture.h"

namespace engine {

static_assert(std::is_trivially_copyable_v<RenderVertex>, "draw lists copy vertices as bytes");

void DrawList::Clear() {
    _items.clear();
    _vertices.clear();
    _indices.clear();
}

namespace {

// An index outside the item's vertices would read another item's geometry
// (or past the end). Counted as integers rather than anded as bools: the loop
// runs in vector registers.
bool IndicesWithin(std::span<const int> indices, std::size_t vertexCount) {
    // The cast to unsigned makes one comparison cover both ends: with 4 vertices, index -1 becomes
    // 4294967295 and fails just as 4 does. An empty index list passes.
    const auto limit = static_cast<unsigned>(vertexCount);
    unsigned outside = 0;
    for (int index : indices) outside |= static_cast<unsigned>(static_cast<unsigned>(index) >= limit);
    return outside == 0;
}

}  // namespace

DrawItem& DrawList::NewItem(RenderPass pass, int layer, const Texture* texture, BlendMode blend,
                            std::optional<PixelRect> clip) {
    DrawItem& item = _items.emplace_back();
    item.pass = pass;
    item.layer = layer;
    item.sequence = static_cast<std::uint32_t>(_items.size() - 1);
    item.texture = texture;
    item.blend = blend;
    item.clip = clip;
    // Taken before the item's indices are appended, so callers can derive indexCount as the growth
    // since this point.
    item.firstIndex = static_cast<std::uint32_t>(_indices.size());
    return item;
}

const DrawItem& DrawList::Add(RenderPass pass, int layer, const Texture* texture, BlendMode blend,
                              std::optional<PixelRect> clip, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) {
    DrawItem& item = NewItem(pass, layer, texture, blend, clip);
    item.firstVertex = static_cast<std::uint32_t>(_vertices.size());
    // A bad index drops the whole triangle list.
    if (IndicesWithin(indices, vertices.size())) {
        item.vertexCount = static_cast<std::uint32_t>(vertices.size());
        // Through pointers the inserts are byte copies; through the span's
        // iterators they were a loop over the elements.
        _vertices.Append(vertices.data(), vertices.size());
        _indices.Append(indices.data(), indices.size());
    }
    // Comes to 0 when the indices were refused, and Flush passes over such an item.
    item.indexCount = static_cast<std::uint32_t>(_indices.size()) - item.firstIndex;
    return item;
}

void DrawList::AddQuad(RenderPass pass, int layer, const Texture* texture, BlendMode blend,
                       std::optional<PixelRect> clip, const std::array<RenderVertex, 4>& corners) {
    // Two triangles sharing the diagonal from corner 0 to corner 2. These constants are all below
    // 4, so the quad needs no index check.
    static constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawItem& item = NewItem(pass, layer, texture, blend, clip);
    item.firstVertex = static_cast<std::uint32_t>(_vertices.size());
    item.vertexCount = 4;
    item.indexCount = 6;
    std::memcpy(_vertices.Grow(4), corners.data(), sizeof(corners));
    std::memcpy(_indices.Grow(6), QuadIndices, sizeof(QuadIndices));
}

RenderVertex* DrawList::ReserveVertices(std::size_t count) { return _vertices.Grow(count); }

void DrawList::AddReserved(RenderPass pass, int layer, const Texture* texture, BlendMode blend,
                           std::optional<PixelRect> clip, std::size_t count, std::span<const int> indices) {
    DrawItem& item = NewItem(pass, layer, texture, blend, clip);
    // The item claims the last `count` vertices, so `count` must match the reservation: with 10
    // vertices stored and 4 reserved, the size is 14 and the item starts at 10.
    item.firstVertex = static_cast<std::uint32_t>(_vertices.size() - count);
    if (IndicesWithin(indices, count)) {
        item.vertexCount = static_cast<std::uint32_t>(count);
        _indices.Append(indices.data(), indices.size());
    } else {
        DropReserved(count);
    }
    item.indexCount = static_cast<std::uint32_t>(_indices.size()) - item.firstIndex;
}

std::span<const RenderVertex> DrawList::VerticesOf(const DrawItem& item) const {
    return std::span<const RenderVertex>(_vertices.data() + item.firstVertex, item.vertexCount);
}

std::span<const int> DrawList::IndicesOf(const DrawItem& item) const {
    return std::span<const int>(_indices.data() + item.firstIndex, item.indexCount);
}

std::vector<const DrawItem*> DrawList::Sorted() const {
    std::vector<const DrawItem*> order;
    order.reserve(_items.size());
    for (const auto& item : _items) order.push_back(&item);
    // Pass and layer alone are compared; the stable sort keeps items that tie in the order they
    // were added, so later ones draw on top.
    std::stable_sort(order.begin(), order.end(), [](const DrawItem* l, const DrawItem* r) {
        if (l->pass != r->pass) return l->pass < r->pass;
        return l->layer < r->layer;
    });
    return order;
}

int DrawList::Flush(RenderBackend& backend) const {
    const auto order = Sorted();
    int calls = 0;
    // Reused from frame to frame: a frame's batches are about the same size as the last one's.
    std::vector<RenderVertex>& batchVertices = _batchVertices;
    // These buffers belong to the list even though Flush is const, so two flushes of one list must
    // not overlap.
    std::vector<int>& batchIndices = _batchIndices;
    batchVertices.clear();
    batchIndices.clear();
    const DrawItem* batchHead = nullptr;
    std::optional<PixelRect> appliedClip;
    bool clipApplied = false;

    auto flushBatch = [&] {
        if (!batchHead || batchIndices.empty()) {
            batchVertices.clear();
            batchIndices.clear();
            return;
        }
        // The first batch sets its clip even when it has none, because the backend may still hold
        // one from earlier drawing.
        if (!clipApplied || appliedClip != batchHead->clip) {
            backend.SetClipRect(batchHead->clip);
            appliedClip = batchHead->clip;
            clipApplied = true;
        }
        const TextureHandle handle = batchHead->texture ? batchHead->texture->Handle(backend) : NoTexture;
        // A texture that failed to upload is skipped rather than drawn as a
        // solid block of vertex colour.
        if (!batchHead->texture || handle != NoTexture) {
            backend.DrawGeometry(handle, batchVertices, batchIndices, batchHead->blend);
            ++calls;
        }
        batchVertices.clear();
        batchIndices.clear();
    };

    for (const DrawItem* item : order) {
        // Skipped before the state comparison, so an empty item cannot split a batch.
        if (item->indexCount == 0) continue;
        // Only neighbours in sorted order merge, which preserves overlap. Pass and layer are not
        // compared, so one batch may span several layers.
        const bool sameBatch = batchHead && batchHead->texture == item->texture &&
                               batchHead->blend == item->blend && batchHead->clip == item->clip;
        if (!sameBatch) {
            flushBatch();
            batchHead = item;
        }
        // Shifts the item's indices past the vertices already batched: a second quad has base 4,
        // turning 0, 1, 2, 0, 2, 3 into 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(batchVertices.size());
        const RenderVertex* vertices = _vertices.data() + item->firstVertex;
        batchVertices.insert(batchVertices.end(), vertices, vertices + item->vertexCount);
        const std::size_t at = batchIndices.size();
        batchIndices.resize(at + item->indexCount);
        const int* indices = _indices.data() + item->firstIndex;
        int* out = batchIndices.data() + at;
        for (std::uint32_t i = 0; i < item->indexCount; ++i) out[i] = base + indices[i];
    }
    // The loop flushes only when the state changes, so the last batch is still pending here.
    flushBatch();
    // Leaves no clip behind for whatever draws next.
    if (clipApplied && appliedClip) backend.SetClipRect(std::nullopt);
    return calls;
}

}  // namespace engine
