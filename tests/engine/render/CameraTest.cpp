/*
 * Checks the orthographic camera's conversion between world units and screen pixels, the sizes it
 * refuses, and how the main camera of a scene is chosen. The conversion runs over a table of
 * cases, each tested in both directions. The lookup tests change tags, enabled state and the set
 * of cameras, and ask again after each change.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

struct CameraCase {
    const char* name;
    // Half the visible height in world units: size 5 shows 10 units, so 1920 pixels give 192 per
    // unit.
    float size;
    Vector3 cameraPosition;
    PixelSize screen;
    Vector3 world;
    // Screen y grows downwards from the top edge, so a point higher in the world has a smaller y.
    // In MovedCameraOffset the scale is 1920 / 20 = 96 and the point lies 1 right of and 1 below
    // the camera, which gives 540 + 96 = 636 and 960 + 96 = 1056.
    Vector3 screenPoint;
};

class CameraConversion : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversion, MapsWorldToScreenAndBack) {
    const CameraCase& c = GetParam();
    Scene scene;
    GameObject* object = scene.CreateGameObject("Camera");
    object->GetTransform().SetPosition(c.cameraPosition);
    auto* camera = object->AddComponent<Camera>(c.size);
    camera->SetScreenSize(c.screen);

    const Vector3 s = camera->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screenPoint.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screenPoint.y, 1e-3f);
    // Depth is passed through as the world z, not measured from the camera: MovedCamera stands at
    // z = -10 and still reports 3.
    EXPECT_FLOAT_EQ(s.z, c.world.z);

    // Starts from the table's point and not from the computed one, so an error in one direction
    // cannot be cancelled by the same error in the other.
    const Vector3 back = camera->ScreenToWorldPoint(c.screenPoint);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
}

// 1080x1920 with size 5: 192 pixels per unit, the screen is 5.625 units wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    ::testing::Values(CameraCase{"Origin", 5, {}, {1080, 1920}, {0, 0, 0}, {540, 960, 0}},
                      CameraCase{"TopRightCorner", 5, {}, {1080, 1920}, {2.8125f, 5, 0}, {1080, 0, 0}},
                      CameraCase{"BottomLeftCorner", 5, {}, {1080, 1920}, {-2.8125f, -5, 0}, {0, 1920, 0}},
                      CameraCase{"MovedCamera", 5, {10, -2, -10}, {1080, 1920}, {10, -2, 3}, {540, 960, 0}},
                      CameraCase{"MovedCameraOffset", 10, {1, 1, 0}, {1080, 1920}, {2, 0, 0}, {636, 1056, 0}},
                      CameraCase{"SmallWindow", 2, {}, {540, 960}, {1, 1, 0}, {510, 240, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, RefusesSizesThatWouldCollapseTheView) {
    Camera camera(5.0f);
    camera.SetOrthographicSize(0.0f);
    camera.SetOrthographicSize(-3.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
    // One zero side is enough to refuse the whole size; the valid 100 isn't taken over either, and
    // the default stays.
    camera.SetScreenSize({0, 100});
    EXPECT_EQ(camera.ScreenSize(), (PixelSize{1080, 1920}));
}

TEST(Camera, FindMainPrefersTheTaggedEnabledCamera) {
    Scene scene;
    // Created first and left untagged, so the tagged camera can only win through its tag.
    auto* first = scene.CreateGameObject("First")->AddComponent<Camera>();
    GameObject* taggedObject = scene.CreateGameObject("Main");
    taggedObject->SetTag("MainCamera");
    auto* tagged = taggedObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(scene), tagged);

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::FindMain(scene), first);
    // Deactivating the object rules its camera out just as disabling the component does.
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
}

// The lookup is memoised per scene; every change that can pick another camera must be seen.
TEST(Camera, FindMainFollowsChangesAfterItWasCached) {
    Scene scene;
    auto* first = scene.CreateGameObject("First")->AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(scene), first);
    GameObject* second = scene.CreateGameObject("Second");
    auto* secondCamera = second->AddComponent<Camera>();
    // A second camera without the tag must not displace the first.
    EXPECT_EQ(Camera::FindMain(scene), first);
    second->SetTag("MainCamera");
    EXPECT_EQ(Camera::FindMain(scene), secondCamera);
    // Removes only the component, then further down a whole object. A cached pointer that survived
    // either would dangle.
    scene.DestroyImmediate(secondCamera);
    EXPECT_EQ(Camera::FindMain(scene), first);
    scene.DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
    // Finding no camera must not stick either: one added later has to be found.
    auto* late = scene.CreateGameObject("Late")->AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(scene), late);
}

}  // namespace
}  // namespace engine
