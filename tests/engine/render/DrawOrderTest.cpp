#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderScope.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The name is what the order tests compare, so each texture should get one that identifies its
// object.
std::shared_ptr<Texture> MakeTexture(const char* name) {
    PixelImage image(4, 4);
    image.Fill({255, 255, 255, 255});
    return Texture::Create(std::move(image), name);
}

// A scope in the manner of a canvas with a group and a mask.
class TestScope : public Component, public RenderScope {
public:
    // An absent pass or layer leaves the surrounding one in force, and an absent clip adds no
    // restriction.
    TestScope(std::optional<RenderPass> pass, std::optional<int> layer, float alpha = 1.0f,
              std::optional<PixelRect> clip = std::nullopt)
        : _pass(pass), _layer(layer), _alpha(alpha), _clip(clip) {}
    void PushScope(RenderContext& context) override {
        // The state is saved before anything is changed, so the single PopState undoes all of it,
        // even for a scope that sets nothing.
        context.PushState();
        if (_pass) context.SetPass(*_pass);
        if (_layer) context.SetLayer(*_layer);
        // Alpha and clip combine with what outer scopes have set, whereas pass and layer replace
        // it.
        context.MultiplyAlpha(_alpha);
        if (_clip) context.IntersectClip(*_clip);
    }
    void PopScope(RenderContext& context) override { context.PopState(); }

private:
    std::optional<RenderPass> _pass;
    std::optional<int> _layer;
    float _alpha;
    std::optional<PixelRect> _clip;
};

// Draws one quad of its own texture on the scope's layer.
class TestQuad : public Renderable {
public:
    explicit TestQuad(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {}
    void Render(RenderContext& context) override {
        // An alpha of 200 can be halved twice without rounding, to 100 and 50.
        context.DrawRect(_texture.get(), 0, 0, 1, 1, {}, {255, 255, 255, 200});
    }
    const Texture* Tex() const { return _texture.get(); }

private:
    std::shared_ptr<Texture> _texture;
};

// The backend is declared before the renderer that holds its address, so it is built first and
// destroyed last.
struct Fixture {
    Scene scene;
    RecordingRenderBackend backend;
    SceneRenderer renderer{&backend};

    SpriteRenderer* AddSprite(const char* name, int order, Transform* parent = nullptr) {
        GameObject* object = scene.CreateGameObject(name, parent);
        auto texture = MakeTexture(name);
        textures.push_back(texture);
        return object->AddComponent<SpriteRenderer>(Sprite::FromTexture(name, texture), order);
    }
    std::vector<std::string> DrawnTextureNames() {
        std::vector<std::string> names;
        // Items without a texture appear as "-" and keep their place in the list.
        for (const DrawItem* item : renderer.List().Sorted()) names.push_back(item->texture ? item->texture->Name() : "-");
        return names;
    }
    std::vector<std::shared_ptr<Texture>> textures;
};

// The sprites are added out of order on purpose. Only itemA and itemB share an order, and they
// must keep the sequence in which they were created.
TEST(DrawOrder, SortingOrderFirstThenHierarchyOrder) {
    Fixture f;
    f.AddSprite("front", 10);
    f.AddSprite("back", -1000);
    f.AddSprite("itemA", 5);
    f.AddSprite("itemB", 5);
    f.AddSprite("platform", 1);
    f.renderer.Collect({&f.scene});
    EXPECT_EQ(f.DrawnTextureNames(), (std::vector<std::string>{"back", "platform", "itemA", "itemB", "front"}));
}

TEST(DrawOrder, OverlayPassDrawsOverTheWorldWhateverItsLayer) {
    Fixture f;
    GameObject* canvas = f.scene.CreateGameObject("Canvas");
    // Layer 0 is the lowest of the three here, yet the overlay is drawn last because the pass is
    // compared before the layer.
    canvas->AddComponent<TestScope>(RenderPass::Overlay, 0);
    auto* ui = canvas->AddComponent<TestQuad>(MakeTexture("ui"));
    (void)ui;
    f.AddSprite("dragged", 10);
    GameObject* worldCanvas = f.scene.CreateGameObject("WorldCanvas");
    // Without a pass of its own this canvas stays in the world pass, where its layer 1000 puts it
    // over the sprite with order 10.
    worldCanvas->AddComponent<TestScope>(std::nullopt, 1000);
    worldCanvas->AddComponent<TestQuad>(MakeTexture("worldUi"));
    f.renderer.Collect({&f.scene});
    EXPECT_EQ(f.DrawnTextureNames(), (std::vector<std::string>{"dragged", "worldUi", "ui"}));
}

TEST(DrawOrder, WorldRenderablesInsideACanvasDrawWithItInHierarchyOrder) {
    Fixture f;
    f.AddSprite("world", 5);
    GameObject* window = f.scene.CreateGameObject("Window");
    window->AddComponent<TestScope>(RenderPass::Overlay, 1100);
    window->AddComponent<TestQuad>(MakeTexture("panel"));
    // The sprite's own order 10 gives way to the window's layer 1100. All three parts of the
    // window then share one layer, and their place in the hierarchy decides.
    f.AddSprite("sparkles", 10, &window->GetTransform());  // a particle-like effect in the window
    GameObject* front = f.scene.CreateGameObject("Front", &window->GetTransform());
    front->AddComponent<TestQuad>(MakeTexture("button"));
    f.renderer.Collect({&f.scene});
    EXPECT_EQ(f.DrawnTextureNames(), (std::vector<std::string>{"world", "panel", "sparkles", "button"}));
    for (const DrawItem* item : f.renderer.List().Sorted()) {
        const int expected = item->texture->Name() == "world" ? 5 : 1100;
        EXPECT_EQ(item->layer, expected) << item->texture->Name();
    }
}

TEST(DrawOrder, ScopesApplyToTheirSubtreeOnly) {
    Fixture f;
    GameObject* group = f.scene.CreateGameObject("Group");
    group->AddComponent<TestScope>(RenderPass::Overlay, 1100, 0.5f, PixelRect{10, 20, 100, 200});
    GameObject* inner = f.scene.CreateGameObject("Inner", &group->GetTransform());
    inner->AddComponent<TestScope>(std::nullopt, std::nullopt, 0.5f, PixelRect{50, 0, 100, 100});
    inner->AddComponent<TestQuad>(MakeTexture("inner"));
    // A sibling that is visited after the group, so it shows whether the group's state was really
    // popped.
    GameObject* after = f.scene.CreateGameObject("After");
    after->AddComponent<TestQuad>(MakeTexture("after"));
    f.renderer.Collect({&f.scene});

    // Items() is in the order of collection. Sorted() would put the overlay item last and swap the
    // two.
    const auto& items = f.renderer.List().Items();
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& in = items[0];
    EXPECT_EQ(in.pass, RenderPass::Overlay);
    EXPECT_EQ(in.layer, 1100);
    ASSERT_TRUE(in.clip.has_value());
    // The outer clip spans x 10 to 110 and y 20 to 220, the inner one x 50 to 150 and y 0 to 100.
    // They share x 50 to 110 and y 20 to 100, a rectangle of 60 by 80.
    EXPECT_EQ(*in.clip, (PixelRect{50, 20, 60, 80}));
    EXPECT_EQ(f.renderer.List().VerticesOf(in)[0].color.a, 50);  // 200 * 0.5 * 0.5

    const DrawItem& out = items[1];
    EXPECT_EQ(out.pass, RenderPass::World);
    EXPECT_EQ(out.layer, 0);
    EXPECT_FALSE(out.clip.has_value());
    EXPECT_EQ(f.renderer.List().VerticesOf(out)[0].color.a, 200);
}

TEST(DrawOrder, InactiveObjectsDisabledComponentsAndTheirScopesAreSkipped) {
    Fixture f;
    f.AddSprite("hidden", 0)->GetGameObject()->SetActive(false);
    f.AddSprite("disabled", 0)->SetEnabled(false);
    GameObject* parent = f.scene.CreateGameObject("Parent");
    // Disabling a scope only takes away its effect. The child below it is still drawn and keeps
    // its own order 3 instead of 77.
    parent->AddComponent<TestScope>(std::nullopt, 77)->SetEnabled(false);
    f.AddSprite("child", 3, &parent->GetTransform());
    GameObject* off = f.scene.CreateGameObject("Off");
    f.AddSprite("childOfInactive", 0, &off->GetTransform());
    // The child itself stays active; it must be skipped because its parent is not.
    off->SetActive(false);
    f.renderer.Collect({&f.scene});
    ASSERT_EQ(f.DrawnTextureNames(), (std::vector<std::string>{"child"}));
    EXPECT_EQ(f.renderer.List().Items()[0].layer, 3);
}

// All five sprites have the same order, so they stay in creation order and equal ones end up side
// by side. The three shared quads merge, while the two others use one texture but differ in blend
// mode, which makes three calls.
TEST(DrawOrder, FlushBatchesNeighboursThatShareTextureBlendAndClip) {
    Fixture f;
    auto shared = MakeTexture("shared");
    auto other = MakeTexture("other");
    for (int i = 0; i < 3; ++i)
        f.scene.CreateGameObject("s")->AddComponent<SpriteRenderer>(Sprite::FromTexture("s", shared), 1);
    f.scene.CreateGameObject("o")->AddComponent<SpriteRenderer>(Sprite::FromTexture("o", other), 1);
    auto* additive = f.scene.CreateGameObject("a")->AddComponent<SpriteRenderer>(Sprite::FromTexture("a", other), 1);
    additive->SetBlend(BlendMode::Additive);

    EXPECT_EQ(f.renderer.Render(f.scene), 3);
    const auto& calls = f.backend.Calls();
    ASSERT_EQ(calls.size(), 3u);
    // Three quads of 6 indices and 4 vertices each. The second quad's first index 0 becomes 0 + 4.
    EXPECT_EQ(calls[0].indices.size(), 18u);
    EXPECT_EQ(calls[0].vertices.size(), 12u);
    EXPECT_EQ(calls[0].indices[6], 4);  // the second quad's indices are rebased
    EXPECT_EQ(calls[1].blend, BlendMode::Normal);
    EXPECT_EQ(calls[2].blend, BlendMode::Additive);
    EXPECT_EQ(calls[1].texture, calls[2].texture);
}

// Follows one sprite through the camera to its vertices. No screen size is set, so the camera's
// default of 1080x1920 applies, with its centre at (540, 960).
TEST(DrawOrder, SpriteLandsWhereTheCameraSeesIt) {
    Fixture f;
    GameObject* cameraObject = f.scene.CreateGameObject("Camera");
    auto* camera = cameraObject->AddComponent<Camera>(5.0f);
    camera->SetBackgroundColor(Color::Red());
    // 100x100 pixels at 100 ppu: one unit, i.e. 192 screen pixels, centred on (1, 0).
    auto texture = Texture::Create(PixelImage(100, 100), "unit");
    GameObject* object = f.scene.CreateGameObject("Sprite");
    object->GetTransform().SetPosition({1, 0, 0});
    object->AddComponent<SpriteRenderer>(Sprite::FromTexture("unit", texture));
    f.renderer.Render(f.scene);

    EXPECT_EQ(f.backend.LastClearColor(), (Color32{255, 0, 0, 255}));
    ASSERT_EQ(f.backend.Calls().size(), 1u);
    const auto& v = f.backend.Calls()[0].vertices;
    // The sprite's centre is one unit right of the middle, at 540 + 192 = 732, and its edges are
    // half a unit or 96 pixels away. The bottom edge has the larger y because screen y grows
    // downwards.
    EXPECT_FLOAT_EQ(v[0].x, 540 + 192 - 96);  // bottom-left
    EXPECT_FLOAT_EQ(v[0].y, 960 + 96);
    EXPECT_FLOAT_EQ(v[2].x, 540 + 192 + 96);  // top-right
    EXPECT_FLOAT_EQ(v[2].y, 960 - 96);
}

TEST(DrawList, IndicesOutsideTheItemDropIt) {
    DrawList list;
    const RenderVertex vertices[3]{};
    // Three vertices allow the indices 0 to 2, so 3 is just one too far. One bad index drops the
    // whole item, and nothing is left to draw.
    const int bad[3] = {0, 1, 3};
    list.Add(RenderPass::World, 0, nullptr, BlendMode::Normal, std::nullopt, vertices, bad);
    RecordingRenderBackend backend;
    EXPECT_EQ(list.Flush(backend), 0);
}

TEST(Texture, UploadsOnceFollowsChangesAndOutlivesItsBackend) {
    auto texture = Texture::Create(PixelImage(2, 2), "t");
    {
        RecordingRenderBackend backend;
        const TextureHandle handle = texture->Handle(backend);
        EXPECT_NE(handle, NoTexture);
        // Asking again gives the same handle without another upload; only changed pixels cause
        // one.
        EXPECT_EQ(texture->Handle(backend), handle);
        EXPECT_EQ(backend.UploadCount(), 1);
        // Pixels of the same size are uploaded into the existing backend texture, so the handle
        // stays while the count goes to 2.
        texture->SetPixels(PixelImage(2, 2));
        EXPECT_EQ(texture->Handle(backend), handle);
        EXPECT_EQ(backend.UploadCount(), 2);
        texture->SetPixels(PixelImage(3, 3));  // new size: a new backend texture
        EXPECT_EQ(backend.TextureSize(texture->Handle(backend)), (PixelSize{3, 3}));
        // The texture of the old size must have been released when the new one was made.
        EXPECT_EQ(backend.LiveTextureCount(), 1);

        // A texture has a copy in one backend at a time, so asking for a handle here frees the
        // copy in the first. Both backends are destroyed at the end of the block while the texture
        // is still alive.
        RecordingRenderBackend second;
        EXPECT_NE(texture->Handle(second), NoTexture);
        EXPECT_EQ(backend.LiveTextureCount(), 0);  // moved to the second backend
    }
    // Both backends are gone; releasing must not touch them.
    texture.reset();

    RecordingRenderBackend failing;
    // A refused creation is reported as NoTexture, so callers have to expect it.
    failing.SetFailCreate(true);
    auto t2 = Texture::Create(PixelImage(2, 2), "t2");
    EXPECT_EQ(t2->Handle(failing), NoTexture);
}

TEST(Texture, UploadsAgainAfterTheDeviceLostItsTextures) {
    RecordingRenderBackend backend;
    auto texture = Texture::Create(PixelImage(2, 2), "t");
    const TextureHandle before = texture->Handle(backend);
    // The old handle means nothing after the reset. The texture has to notice this by itself and
    // upload its pixels again under a new handle.
    backend.SimulateDeviceReset();
    const TextureHandle after = texture->Handle(backend);
    EXPECT_NE(after, NoTexture);
    EXPECT_NE(after, before);
    EXPECT_EQ(backend.TextureSize(after), (PixelSize{2, 2}));
    // The count covers both creations, the one before the reset and the one after it.
    EXPECT_EQ(backend.CreatedTextureCount(), 2);
}

// The reverse of outliving the backend: here the texture goes first and has to release its copy.
TEST(Texture, DestroyingTheTextureFreesTheBackendCopy) {
    RecordingRenderBackend backend;
    auto texture = Texture::Create(PixelImage(2, 2), "t");
    texture->Handle(backend);
    EXPECT_EQ(backend.LiveTextureCount(), 1);
    texture.reset();
    EXPECT_EQ(backend.LiveTextureCount(), 0);
}

}  // namespace
}  // namespace engine
