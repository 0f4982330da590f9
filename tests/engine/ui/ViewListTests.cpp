/*
 * Requests, reuses and cleans up the rows of a list whose row 0 is also the template for the
 * others. The fixture counts how often the row builder and the inject callback run, which tells a
 * new row from a reused one. Child names with a hidden mark then show what a cleanup left behind.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewList.h"
#include "engine/ui/ViewTemplate.h"

namespace engine {
namespace {

struct ListFixture : ::testing::Test {
    Scene scene;
    GameObject* list = scene.CreateGameObject<RectTransform>("List");
    // Declared before the template, because creating it already runs the builder and counts 1.
    int built = 0;
    GameObject* row0 = ViewTemplate::Create(list->GetTransform(), "Item0", [this](Transform& parent, const std::string& name) {
        ++built;
        GameObject* row = scene.CreateGameObject<RectTransform>(name, &parent);
        row->AddComponent<Text>()->SetText("template");
        return row;
    });
    int injected = 0;
    // Stands in for the setup of a new row and counts its calls.
    ViewList::Inject inject = [this](GameObject&) { ++injected; };

    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < list->GetTransform().ChildCount(); ++i) {
            GameObject* child = list->GetTransform().GetChild(i)->GetGameObject();
            names.push_back(child->Name() + (child->ActiveSelf() ? "" : "(hidden)"));
        }
        return names;
    }
};

TEST_F(ListFixture, IndexZeroIsTheTemplateItself) {
    row0->SetActive(false);
    // Asking for row 0 shows the hidden template again and does not inject it.
    EXPECT_EQ(ViewList::GetOrCreateRow(list->GetTransform(), "Item", 0, inject), row0);
    EXPECT_TRUE(row0->ActiveSelf());
    EXPECT_EQ(injected, 0);
}

TEST_F(ListFixture, RowsAreBuiltOnceAndReusedByName) {
    // Row 2 is requested while row 1 does not exist; the gap is not filled, as the final build
    // count of 2 shows.
    GameObject* row2 = ViewList::GetOrCreateRow(list->GetTransform(), "Item", 2, inject);
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row2->Name(), "Item2");
    EXPECT_EQ(injected, 1);
    row2->GetComponent<Text>()->SetText("filled");
    row2->SetActive(false);
    EXPECT_EQ(ViewList::GetOrCreateRow(list->GetTransform(), "Item", 2, inject), row2);
    EXPECT_TRUE(row2->ActiveSelf());
    // The text set by the caller survives hiding and reuse, so the builder has not run again and
    // callers must overwrite old contents themselves.
    EXPECT_EQ(row2->GetComponent<Text>()->GetText(), "filled");
    EXPECT_EQ(injected, 1);
    EXPECT_EQ(built, 2);  // the template and one row
}

TEST_F(ListFixture, CleaningHidesTheTemplateAndDestroysTheRest) {
    for (int i = 1; i < 4; ++i) ViewList::GetOrCreateRow(list->GetTransform(), "Item", i, inject);
    // The number is how many rows stay in use: 2 keeps Item0 and Item1. With false as the last
    // argument the rows beyond it are destroyed.
    ViewList::CleanUnusedRows(list->GetTransform(), 2, false);
    // The destroy phase is run before the names are read, so that removed rows are gone from the
    // list.
    scene.RunPhase(Scene::Phase::Destroy);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Item0", "Item1"}));

    ViewList::CleanUnusedRows(list->GetTransform(), 0, false);
    scene.RunPhase(Scene::Phase::Destroy);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Item0(hidden)"}));  // never destroyed

    for (int i = 1; i < 3; ++i) ViewList::GetOrCreateRow(list->GetTransform(), "Item", i, inject);
    // With true the spare rows are hidden and stay as children. Item0 is still hidden from the
    // cleanup to 0, as keeping one row does not show it again.
    ViewList::CleanUnusedRows(list->GetTransform(), 1, true);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Item0(hidden)", "Item1(hidden)", "Item2(hidden)"}));
}

TEST_F(ListFixture, MissingTemplateIsLoggedAndGivesNothing) {
    LogCapture capture;
    EXPECT_EQ(ViewList::GetOrCreateRow(list->GetTransform(), "Other", 3, inject), nullptr);
    // The template is looked up as the prefix plus 0, whichever row was asked for.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "No list template 'Other0' under 'List'."));
    EXPECT_EQ(injected, 0);
}

}  // namespace
}  // namespace engine
