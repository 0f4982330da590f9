/*
 * Checks that a sprite lookup without a bundle logs and gives null, and that a scene sprite is
 * exchanged for the bundle's own once the atlases arrive. The tests play the world loader: they
 * set the provider's bundle by hand, then call RefreshAtlases, which raises AtlasesUpdated. The
 * second test needs the built dragon bundle under GAME_SHIPPED_DIR.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/visuals/AtlasManager.h"
#include "game/visuals/ImageAtlasReferenceUpdater.h"

namespace game {
namespace {

// Switches between "no bundle" and the shipped dragon bundle, as a world load does.
class SwitchableBundles final : public IContentBundleProvider {
public:
    // Borrowed: the test owns the bundle and must keep it alive while this points to it.
    engine::ContentBundle* Bundle = nullptr;
    engine::ContentBundle* GetCurrentBundle() const override { return Bundle; }
    GameEnvironment GetCurrentGameEnvironment() const override { return GameEnvironment::Dragons; }
};

std::unique_ptr<engine::ContentBundle> OpenDragons() {
    return engine::ContentBundle::Open(std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles" / "maincontent_dragons");
}

TEST(AtlasManagerTest, WithoutABundleLookupsLogAndGiveNone) {
    engine::LogCapture log;
    SwitchableBundles bundles;
    AtlasManager atlas(bundles);
    EXPECT_EQ(atlas.GetSpriteByName("trash_can"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Trying to get a sprite(trash_can) from main atlas but there is no atlas."));
    EXPECT_FALSE(atlas.IsInited());
}

TEST(AtlasManagerTest, ASceneSpriteReLinksToTheLoadedWorldsSpriteOfItsName) {
    auto bundle = OpenDragons();
    ASSERT_NE(bundle, nullptr);
    SwitchableBundles bundles;
    AtlasManager atlas(bundles);
    int refreshes = 0;
    auto subscription = atlas.AtlasesUpdated.Subscribe([&] { ++refreshes; });

    // The scene was authored with a stand-in sprite of the same name.
    engine::Scene scene;
    auto standIn = engine::Sprite::FromTexture("platform_v5", nullptr);
    engine::GameObject* object = scene.CreateGameObject("Cell");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(standIn);
    object->AddComponent<ImageAtlasReferenceUpdater>(&atlas);
    // Two frames without a bundle: the updater must leave the sprite alone and keep waiting.
    scene.Tick(0.016f);
    scene.Tick(0.016f);
    EXPECT_EQ(renderer->GetSprite(), standIn) << "waits for the atlases";

    // The manager takes up the new bundle in RefreshAtlases, so the pointer has to be set first.
    bundles.Bundle = bundle.get();
    atlas.RefreshAtlases();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(atlas.IsInited());
    ASSERT_NE(renderer->GetSprite(), nullptr);
    // Compares pointers, so an equal copy or another sprite of the same name would not pass.
    EXPECT_EQ(renderer->GetSprite(), bundle->GetAtlas("MainUiItems")->TryGetSprite("platform_v5"));

    // Re-linked once: later refreshes leave it alone.
    renderer->SetSprite(standIn);
    atlas.RefreshAtlases();
    EXPECT_EQ(renderer->GetSprite(), standIn);
}

}  // namespace
}  // namespace game
