/*
 * Draws one still frame of a skeletal animation. Render first walks the bones, adding the sampled
 * timeline values to each setup pose and storing a world matrix by bone name. It then walks the
 * slots in their listed order, so later slots cover earlier ones, and paints each slot's sprite
 * through its bone's matrix. Sample supplies the timeline values and relies on keys sorted by
 * time.
 */
#include "tools/contentc/SkeletonPreview.h"

#include <cmath>

namespace tools {

using Json = nlohmann::ordered_json;

double SkeletonPreview::Sample(const Json& keys, double time, const char* field, double fallback) {
    if (!keys.is_array() || keys.empty()) return fallback;
    if (time <= keys.front()["time"].get<double>()) return keys.front().value(field, fallback);
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& a = keys[i];
        const auto& b = keys[i + 1];
        const double t0 = a["time"].get<double>(), t1 = b["time"].get<double>();
        // A time that equals a shared key is handled by the earlier segment, where u reaches 1 on
        // a linear or smooth curve.
        if (time < t0 || time > t1) continue;
        const double va = a.value(field, fallback), vb = b.value(field, fallback);
        const std::string curve = a.value("curve", std::string("linear"));
        // The second test also protects the division below when two keys have the same time.
        if (curve == "stepped" || t1 <= t0) return va;
        double u = (time - t0) / (t1 - t0);
        // Cosine easing starts and ends slowly: a quarter of the way through, u is about 0.146
        // instead of 0.25.
        if (curve == "smooth") u = 0.5 - 0.5 * std::cos(M_PI * u);
        return va + (vb - va) * u;
    }
    return keys.back().value(field, fallback);
}

Bitmap SkeletonPreview::Render(const Json& sk, const Sprites& sprites, const std::string& animation, double time, int groundY) {
    const int width = sk["width"].get<int>(), height = sk["height"].get<int>();
    Bitmap canvas(width, height);
    Context cr(canvas);
    // An unknown animation or a missing section falls back to this empty object, so the setup pose
    // is drawn. The references below may point to it, so it has to live as long as they do.
    const Json none = Json::object();
    const Json& anim = sk["animations"].contains(animation) ? sk["animations"][animation] : none;
    const Json& boneKeys = anim.contains("bones") ? anim["bones"] : none;
    const Json& slotKeys = anim.contains("slots") ? anim["slots"] : none;

    std::map<std::string, cairo_matrix_t> world;
    for (const auto& b : sk["bones"]) {
        const std::string name = b["name"].get<std::string>();
        const Json& keys = boneKeys.contains(name) ? boneKeys[name] : none;
        double x = b["x"].get<double>(), y = b["y"].get<double>(), r = b["rotation"].get<double>();
        double sx = b["scaleX"].get<double>(), sy = b["scaleY"].get<double>();
        // Translation and rotation keys are offsets from the setup pose and scale keys are
        // factors, hence the neutral fallbacks 0 and 1.
        if (keys.contains("translate")) {
            x += Sample(keys["translate"], time, "x", 0);
            y += Sample(keys["translate"], time, "y", 0);
        }
        if (keys.contains("rotate")) r += Sample(keys["rotate"], time, "value", 0);
        if (keys.contains("scale")) {
            sx *= Sample(keys["scale"], time, "x", 1);
            sy *= Sample(keys["scale"], time, "y", 1);
        }
        cairo_matrix_t local;
        // Cairo applies the last added step first, so a point is scaled, then rotated, then moved.
        cairo_matrix_init_translate(&local, x, y);
        cairo_matrix_rotate(&local, r * M_PI / 180);
        cairo_matrix_scale(&local, sx, sy);
        cairo_matrix_t m = local;
        // The local matrix is applied first and the parent's second. Parents must be listed before
        // their children, otherwise at() throws.
        if (!b["parent"].is_null()) cairo_matrix_multiply(&m, &local, &world.at(b["parent"].get<std::string>()));
        world[name] = m;
    }
    for (const auto& slot : sk["slots"]) {
        const std::string name = slot["name"].get<std::string>();
        std::string shown = slot["attachment"].is_null() ? std::string() : slot["attachment"].get<std::string>();
        if (slotKeys.contains(name) && slotKeys[name].contains("attachment")) {
            // The last listed key that has been reached wins, and a null name hides the slot.
            for (const auto& key : slotKeys[name]["attachment"])
                if (key["time"].get<double>() <= time) shown = key["name"].is_null() ? std::string() : key["name"].get<std::string>();
        }
        if (shown.empty() || !sk["attachments"].contains(shown)) continue;
        const auto& a = sk["attachments"][shown];
        const auto sprite = sprites.find(a["sprite"].get<std::string>());
        if (sprite == sprites.end()) continue;
        const Bitmap& image = sprite->second->image;
        cairo_save(cr);
        // Skeleton space is y up with the root on the ground line.
        cairo_translate(cr, width / 2.0, groundY);
        cairo_scale(cr, 1, -1);
        cairo_transform(cr, &world.at(slot["bone"].get<std::string>()));
        cairo_translate(cr, a["x"].get<double>(), a["y"].get<double>());
        cairo_rotate(cr, a["rotation"].get<double>() * M_PI / 180);
        cairo_scale(cr, a["scaleX"].get<double>(), a["scaleY"].get<double>());
        // Moves to the image's top left corner, with pivotY measured from the bottom. A 100 x 80
        // image with pivot (0.5, 0.25) starts at (-50, 60). The flip after it makes the image rows
        // run downwards again.
        cairo_translate(cr, -image.Width() * sprite->second->pivotX, image.Height() * (1 - sprite->second->pivotY));
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, image.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return canvas;
}

}  // namespace tools
