/*
 * Assembles a vertical scroll list around one clipped box: the box carries the mask, the scroll
 * and the culler, and a single child holds the rows. The list is returned empty. Its caller adds
 * rows under the returned parent, where the layout group stacks them and fits the content's height
 * to them.
 */
#include "game/competitions/RankingListView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/competitions/RankingRowsCuller.h"

namespace game {

RankingListView::Parts RankingListView::Build(engine::GameObject& body, const std::string& name, const Theme& theme,
                                              float top, float width, float height, float padding, float spacing) {
    Parts parts;
    parts.View = UiLayout::Box(body, name, 0.0f, top, width, height);
    UiLayout::Picture(*parts.View, theme, "panel", theme.Colors.HudPanel, theme.Colors.WindowRim.WithAlpha(0.35f));
    parts.View->AddComponent<engine::RectMask2D>();
    parts.Scroll = parts.View->AddComponent<engine::ScrollRect>();
    parts.Scroll->SetHorizontal(false);
    parts.Scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    engine::GameObject* content = parts.View->CreateChild<engine::RectTransform>("Content");
    auto& contentRect = UiLayout::RectOf(*content);
    // The content hangs from the top edge of the box at its full width. With the pivot at the top,
    // a growing height extends downwards and the first row stays in place.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, height});
    contentRect.SetAnchoredPosition({});
    parts.Layout = content->AddComponent<engine::LayoutGroup>();
    parts.Layout->SetPadding({padding, padding, padding, padding});
    parts.Layout->SetSpacing(spacing);
    parts.Layout->SetControlChildWidth(true);
    parts.Layout->SetFitHeightToContent(true);
    parts.Scroll->SetContent(&contentRect);
    parts.Rows = &content->GetTransform();
    // Until both pointers are set the culler does nothing.
    auto* culler = parts.View->AddComponent<RankingRowsCuller>();
    culler->View = &UiLayout::RectOf(*parts.View);
    culler->Rows = parts.Rows;
    return parts;
}

}  // namespace game
