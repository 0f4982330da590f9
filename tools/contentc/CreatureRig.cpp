/*
 * Turns a creature model into a JSON skeleton, cropped part sprites and a separate flier image.
 * Rig writes the bones relative to their parents, then draws each part alone, crops it and records
 * its offset from its bone, and adds the idle animation last. Prepare gives Rig and SetupCanvas
 * the same origin and scale, so both place the creature alike. Model coordinates have y down,
 * while the skeleton has y up.
 */
#include "tools/contentc/CreatureRig.h"

#include <cmath>
#include <map>

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// Puts the origin at the middle of the ground line, pixel (190, 320). The translation comes before
// the scale, so that point stays put at any scale.
void Prepare(cairo_t* cr, double scale) {
    cairo_translate(cr, CreatureRig::kCanvasWidth / 2.0, CreatureRig::kGroundY);
    cairo_scale(cr, scale, scale);
}

Json Key(double time, const char* field, double value, const char* curve = "smooth") {
    Json k;
    k["time"] = Round2(time);
    k[field] = Round2(value);
    k["curve"] = curve;
    return k;
}

Json Key2(double time, double x, double y) {
    Json k;
    k["time"] = Round2(time);
    k["x"] = Round2(x);
    k["y"] = Round2(y);
    k["curve"] = "smooth";
    return k;
}

// Each bone track ends on the value it starts with, so the loop repeats without a jump. Optional
// bones are tested by their presence in hasBone, not by the stored value.
Json IdleAnimation(const CreatureModel& m, const std::map<std::string, bool>& hasBone) {
    const auto& mo = m.motion;
    const double d = mo.duration, h = d / 2, q = d / 4;
    Json bones = Json::object();
    bones["body"]["scale"] = Json::array({Key2(0, 1, 1), Key2(h, 1 - mo.breathe * 0.5, 1 + mo.breathe), Key2(d, 1, 1)});
    bones["head"]["translate"] = Json::array({Key2(0, 0, 0), Key2(h, 0, mo.headBob), Key2(d, 0, 0)});
    bones["head"]["rotate"] = Json::array({Key(0, "value", 0), Key(q, "value", 2.5), Key(3 * q, "value", -2.5), Key(d, "value", 0)});
    // Wings beat twice per breath; the right wing mirrors the left.
    for (const auto& [bone, sign] : {std::pair{"wingL", -1.0}, std::pair{"wingR", 1.0}}) {
        if (!hasBone.count(bone)) continue;
        Json keys = Json::array();
        // Odd keys hold the flap angle and even keys rest at 0, so a 4-second loop peaks at 1 s
        // and 3 s.
        for (int i = 0; i <= 4; ++i) keys.push_back(Key(q * i, "value", (i % 2) ? sign * mo.wingFlap : 0));
        bones[bone]["rotate"] = keys;
    }
    for (const auto& [bone, sign] : {std::pair{"armL", 1.0}, std::pair{"armR", -1.0}}) {
        if (!hasBone.count(bone)) continue;
        bones[bone]["rotate"] = Json::array({Key(0, "value", 0), Key(h, "value", sign * mo.tailSway), Key(d, "value", 0)});
    }
    if (hasBone.count("tail"))
        bones["tail"]["rotate"] = Json::array({Key(0, "value", 0), Key(q, "value", mo.tailSway), Key(3 * q, "value", -mo.tailSway * 0.6), Key(d, "value", 0)});
    if (hasBone.count("glow"))
        bones["glow"]["scale"] = Json::array({Key2(0, 1, 1), Key2(h, 1 + mo.glowPulse, 1 + mo.glowPulse), Key2(d, 1, 1)});
    bones["crown"]["rotate"] = Json::array({Key(0, "value", 0), Key(h, "value", -2), Key(d, "value", 0)});

    Json slots = Json::object();
    const std::string open = m.name + "/eyes_open", closed = m.name + "/eyes_closed";
    // The eyes stay closed for 0.14 seconds. Both names must match the sprite names Rig forms from
    // the model name, a slash and the attachment.
    slots["eyes"]["attachment"] = Json::array({Json{{"time", 0}, {"name", open}},
                                               Json{{"time", Round2(mo.blinkAt)}, {"name", closed}},
                                               Json{{"time", Round2(mo.blinkAt + 0.14)}, {"name", open}}});
    Json anim;
    anim["duration"] = d;
    anim["bones"] = bones;
    anim["slots"] = slots;
    return anim;
}

}  // namespace

CreatureRig::Result CreatureRig::Rig(const CreatureModel& m, const std::string& flierName) {
    Result out;
    const double s = m.scale;
    // Filled before any bone is written, so a parent may follow its child in the list. The
    // pointers refer into m.bones.
    std::map<std::string, const CreatureBone*> bones;
    std::map<std::string, bool> hasBone;
    for (const auto& b : m.bones) bones[b.name] = &b;
    for (const auto& p : m.parts) hasBone[p.bone] = true;
    hasBone["body"] = hasBone["head"] = true;

    Json skeleton;
    skeleton["name"] = m.name;
    skeleton["atlas"] = "Skeletons";
    skeleton["width"] = kCanvasWidth;
    skeleton["height"] = kCanvasHeight;
    Json boneList = Json::array();
    for (const auto& b : m.bones) {
        Json j;
        j["name"] = b.name;
        double px = b.x * s, py = -b.y * s;  // skeleton space: pixels, y up
        if (b.parent.empty()) j["parent"] = nullptr;
        else {
            // Model positions are absolute and skeleton positions relative; as every rotation is 0
            // and every scale 1, subtraction is enough. Parent y -100 and child y -150 at scale 1
            // give 150 - 100 = 50 upwards. An unknown parent name makes at() throw.
            const auto* parent = bones.at(b.parent);
            px -= parent->x * s;
            py -= -parent->y * s;
            j["parent"] = b.parent;
        }
        j["x"] = Round2(px);
        j["y"] = Round2(py);
        j["rotation"] = 0;
        j["scaleX"] = 1;
        j["scaleY"] = 1;
        boneList.push_back(j);
    }
    skeleton["bones"] = boneList;

    Json slots = Json::array();
    Json attachments = Json::object();
    for (const auto& part : m.parts) {
        const double res = part.resolution;
        Bitmap canvas(static_cast<int>(kCanvasWidth * res), static_cast<int>(kCanvasHeight * res));
        {
            // The context ends with this block, before the pixels are read. Scaling ahead of
            // Prepare enlarges the origin shift along with the drawing.
            Context cr(canvas);
            cairo_scale(cr, res, res);
            Prepare(cr, s);
            part.draw(cr);
        }
        const PixelBox box = canvas.OpaqueBounds(2);
        AtlasSprite sprite;
        sprite.name = m.name + "/" + part.attachment;
        sprite.image = canvas.Crop(box);
        const auto* bone = bones.at(part.bone);
        // Brings the centre of the cropped box back to canvas units, measured from the ground
        // point with y up. At resolution 2, a box at x 400 with width 40 gives cx = 420 / 2 - 190
        // = 20.
        const double cx = (box.x + box.w / 2.0) / res - kCanvasWidth / 2.0, cy = kGroundY - (box.y + box.h / 2.0) / res;
        Json a;
        a["sprite"] = sprite.name;
        a["x"] = Round2(cx - bone->x * s);
        a["y"] = Round2(cy + bone->y * s);
        a["rotation"] = 0;
        a["scaleX"] = Round2(1 / res);
        a["scaleY"] = Round2(1 / res);
        attachments[sprite.name] = a;
        out.sprites.push_back(std::move(sprite));
        // Slots keep the order in which parts first name them, and that first part decides the
        // bone. Among parts sharing a slot, the last one visible in setup supplies the attachment
        // shown.
        bool slotListed = false;
        for (const auto& existing : slots) slotListed |= existing["name"] == part.slot;
        if (!slotListed) {
            Json slot;
            slot["name"] = part.slot;
            slot["bone"] = part.bone;
            slot["attachment"] = part.visibleInSetup ? Json(m.name + "/" + part.attachment) : Json(nullptr);
            slot["color"] = "ffffffff";
            slots.push_back(slot);
        } else if (part.visibleInSetup) {
            for (auto& existing : slots)
                if (existing["name"] == part.slot) existing["attachment"] = m.name + "/" + part.attachment;
        }
    }
    skeleton["slots"] = slots;
    skeleton["attachments"] = attachments;
    const Json idle = IdleAnimation(m, hasBone);
    skeleton["animations"]["idle"] = idle;
    skeleton["animations"]["animation"] = idle;
    out.skeleton = std::move(skeleton);

    Bitmap flier(kFlierSize, kFlierSize);
    {
        Context cr(flier);
        cairo_translate(cr, kFlierSize / 2.0, kFlierSize / 2.0);
        m.drawFlier(cr);
    }
    out.flier.name = flierName;
    out.flier.image = flier;
    return out;
}

Bitmap CreatureRig::SetupCanvas(const CreatureModel& m) {
    Bitmap canvas(kCanvasWidth, kCanvasHeight);
    Context cr(canvas);
    Prepare(cr, m.scale);
    for (const auto& part : m.parts)
        if (part.visibleInSetup) part.draw(cr);
    return canvas;
}

Bitmap CreatureRig::Composite(const CreatureModel& m, int size) {
    const Bitmap canvas = SetupCanvas(m);
    Bitmap out(size, size);
    Context cr(out);
    const double k = size / double(kCanvasWidth);
    // Width sets the factor and the shorter height is centred: size 190 gives k = 0.5, a height of
    // 180 and an offset of 5 pixels.
    cairo_translate(cr, 0, (size - kCanvasHeight * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, canvas.Surface(), 0, 0);
    cairo_paint(cr);
    return out;
}

}  // namespace tools
