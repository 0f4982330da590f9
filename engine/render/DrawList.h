#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Texture;

// Which group of the frame a draw belongs to: everything the world camera
// sees (world objects and world-space canvases) comes first, screen-overlay
// canvases are drawn over it.
enum class RenderPass : std::uint8_t { World = 0, Overlay = 1 };

// One submitted piece of geometry, already in output pixels.
struct DrawItem {
    RenderPass pass = RenderPass::World;
    int layer = 0;  // sorting order of a world object, or the sort order of its canvas
    std::uint32_t sequence = 0;  // submission order: ties keep it (hierarchy order)
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    std::optional<PixelRect> clip;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The geometry of one frame, collected in hierarchy order and drawn sorted by
// (pass, layer), submission order breaking ties. Items that share texture,
// blend and clip after sorting go to the backend as one call. Textures must
// stay alive until Flush.
class DrawList {
public:
    void Clear();
    // Indices are relative to `vertices`; returns the item (to let callers read it back in tests).
    const DrawItem& Add(RenderPass pass, int layer, const Texture* texture, BlendMode blend,
                        std::optional<PixelRect> clip, std::span<const RenderVertex> vertices,
                        std::span<const int> indices);

    // Four vertices, two triangles 0-1-2 and 0-2-3: most of a frame's items
    // are quads, whose fixed indices need none of Add's checks.
    void AddQuad(RenderPass pass, int layer, const Texture* texture, BlendMode blend, std::optional<PixelRect> clip,
                 const std::array<RenderVertex, 4>& corners);
    // Room for `count` vertices at the end of the list, so that a caller maps
    // its geometry straight into place; AddReserved files them with their
    // indices (checked as Add does), DropReserved gives the room back.
    RenderVertex* ReserveVertices(std::size_t count);
    void DropReserved(std::size_t count) { _vertices.Shrink(count); }
    void AddReserved(RenderPass pass, int layer, const Texture* texture, BlendMode blend, std::optional<PixelRect> clip,
                     std::size_t count, std::span<const int> indices);

    const std::vector<DrawItem>& Items() const { return _items; }
    std::span<const RenderVertex> VerticesOf(const DrawItem& item) const;
    std::span<const int> IndicesOf(const DrawItem& item) const;  // relative to the item's vertices

    // Items in drawing order.
    std::vector<const DrawItem*> Sorted() const;
    // Draws every item in order; returns the number of backend draw calls.
    int Flush(RenderBackend& backend) const;

private:
    // A growable run of plain values: an append is a room check and a copy,
    // and clearing keeps the room. (A vector's range insert is a general
    // out-of-line path, dear for the four vertices of a quad.)
    template <class T>
    class Buffer {
    public:
        std::size_t size() const { return _size; }
        T* data() { return _storage.get(); }
        const T* data() const { return _storage.get(); }
        void clear() { _size = 0; }
        T* Grow(std::size_t count) {
            if (_size + count > _capacity) Reserve(_size + count);
            T* at = _storage.get() + _size;
            _size += count;
            return at;
        }
        void Shrink(std::size_t count) { _size -= count; }
        void Append(const T* values, std::size_t count) {
            if (count > 0) std::memcpy(Grow(count), values, count * sizeof(T));
        }

    private:
        void Reserve(std::size_t count) {
            const std::size_t capacity = std::max({count, _capacity * 2, std::size_t{256}});
            auto storage = std::make_unique<T[]>(capacity);
            if (_size > 0) std::memcpy(storage.get(), _storage.get(), _size * sizeof(T));
            _storage = std::move(storage);
            _capacity = capacity;
        }
        std::unique_ptr<T[]> _storage;
        std::size_t _size = 0;
        std::size_t _capacity = 0;
    };

    DrawItem& NewItem(RenderPass pass, int layer, const Texture* texture, BlendMode blend,
                      std::optional<PixelRect> clip);

    std::vector<DrawItem> _items;
    Buffer<RenderVertex> _vertices;
    Buffer<int> _indices;
    mutable std::vector<RenderVertex> _batchVertices;
    mutable std::vector<int> _batchIndices;
};

}  // namespace engine
