#!/usr/bin/env python3
"""Writes the fuzzing corpus of every reader into fuzz/corpus/<reader>/.

Seeds ("seed-*") come from the project's own files: the shipped content, the
save files of the save tests and a world bundle built by the content tool.
Regression inputs ("regress-*") are small files that once broke a reader; the
corpus replay in scripts/test runs them all, so a fault that comes back fails.

    fuzz/make_corpus.py [path/to/maincontent_dragons]
"""
import io
import json
import os
import struct
import sys
import zipfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def put(reader, name, data):
    folder = os.path.join(CORPUS, reader)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def read(*parts):
    with open(os.path.join(ROOT, *parts), "rb") as f:
        return f.read()


def png(width, height, rgba):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def stored_zip(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_STORED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            z.writestr(info, data)
    return buffer.getvalue()


def nested(depth):
    return "[" * depth + "]" * depth


def seeds(bundle_path):
    put("settings", "seed-preferences.json",
        json.dumps({"EventIndex": 1, "MusicVolume": 0.5, "SfxVolume": -80.0, "EventEndTime": "2024-03-08 16:00:00"}))
    put("notifications", "seed-notifications.json", json.dumps({
        "channels": [{"id": "Channel_1", "name": "Basic Notifications", "description": "Basic Notifications",
                      "importance": 4}],
        "scheduled": [{"id": 1, "channelId": "Channel_1", "title": "Sky Merge",
                       "text": "Your creatures brought you 1.5K gold! \U0001F4B0 Go get it!", "smallIcon": "icon_0",
                       "largeIcon": "icon_1", "fireTime": "2026-12-24T14:00:00+02:00"}],
        "nextId": 2}, indent=2))
    put("service_settings", "seed-ads.json", read("content", "shared", "settings", "ads.json"))
    put("service_settings", "seed-mail.json", json.dumps({
        "host": "smtp.example.org", "port": 465, "account": "sender@example.org", "password": "abcdefghijklmnop",
        "recipient": "feedback@example.org", "timeoutSeconds": 30}))
    put("localization", "seed-English.json", read("content", "shared", "loc", "English.json"))
    for name in ("Balance.json", "GameItems.json"):
        put("config", "seed-" + name, read("content", "dragons", name))
    golden = os.path.join(ROOT, "tests", "game", "persistence", "golden")
    for name in sorted(os.listdir(golden)):
        if name.startswith("v"):
            put("save", "seed-" + name, read(golden, name))
        elif name == "expected_v19.json":
            put("save_records", "seed-" + name, read(golden, name))
    for amount in ("0", "999", "1000", "1.5K", "12.34M", "999.99aa", "1zz", "5000000000"):
        put("bignum", "seed-" + amount, amount)

    page = png(8, 8, bytes([255, 0, 0, 255] * 32 + [0, 0, 255, 255] * 32))
    put("image", "seed-page.png", page)
    put("image", "seed-icon.png", png(3, 2, bytes(range(24))))

    with zipfile.ZipFile(bundle_path) as world:
        atlas = world.read("atlases/DynamicUi.json")
        skeleton = world.read("skeletons/dragon_1.json")
        loc = world.read("loc/English.json")
        audio = world.read(min((i for i in world.infolist() if i.filename.endswith(".wav")), key=lambda i: i.file_size))
    put("atlas", "seed-DynamicUi.json", atlas)
    put("skeleton", "seed-dragon_1.json", skeleton)

    # A small world bundle: the index, a text, an atlas on a small page, a
    # creature's skeleton, a sound and the English table of the shipped world.
    small_atlas = json.dumps({"pages": ["atlases/Skeletons_0.png"], "sprites": [
        {"name": "dragon_1/body", "page": 0, "x": 0, "y": 0, "w": 4, "h": 8, "pivotX": 0.5, "pivotY": 0.5,
         "ppu": 100.0, "border": [0, 0, 0, 0]},
        {"name": "dragon_1/head", "page": 0, "x": 4, "y": 0, "w": 4, "h": 4}]})
    index = json.dumps({"name": "maincontent_dragons", "formatVersion": 1,
                        "texts": {"AudioConfig.json": "texts/AudioConfig.json"},
                        "atlases": {"Skeletons": "atlases/Skeletons.json"},
                        "skeletons": {"dragon_1": "skeletons/dragon_1.json"},
                        "audio": {"ClickBasic": "audio/ClickBasic.wav"},
                        "localization": {"English": "loc/English.json"}})
    put("bundle", "seed-maincontent_small", stored_zip([
        ("bundle.json", index), ("texts/AudioConfig.json", read("content", "dragons", "AudioConfig.json")),
        ("atlases/Skeletons.json", small_atlas), ("atlases/Skeletons_0.png", page),
        ("skeletons/dragon_1.json", skeleton), ("audio/ClickBasic.wav", audio[:256]), ("loc/English.json", loc)]))


def regressions():
    # A settings or notifications file nested 80,000 levels deep crashed every
    # start: the key after the deep value makes the ordered map grow, which
    # copies the deep value recursively.
    put("settings", "regress-nested-80000.json", '{"EventEndTime": ' + nested(80000) + ', "EventIndex": 1}')
    put("notifications", "regress-nested-80000.json", '{"x": ' + nested(80000) + ', "channels": [], "scheduled": []}')

    # A 160-byte bundle whose index claims 0xFFFFFFF0 bytes made the loader allocate 4 GB.
    small = bytearray(stored_zip([("bundle.json", '{"name": "tiny", "texts": {"a": "texts/a.json"}}')]))
    for signature, size_at in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        at = small.find(signature)
        small[at + size_at:at + size_at + 4] = struct.pack("<I", 0xFFFFFFF0)
    put("bundle", "regress-index-claims-4GB", bytes(small))

    # 23 bytes of QOI that decoded to a 4,203,290 x 65 picture, a 69-byte PNG
    # header claiming 16000 x 16000, and SVG, whose reader leaked on every call.
    put("image", "regress-qoi-23-bytes", b"qoif" + struct.pack(">II", 4203290, 65) + b"\x04\x00\xfe" + b"\0" * 7 + b"\x01")
    ihdr = b"IHDR" + struct.pack(">IIBBBBB", 16000, 16000, 8, 6, 0, 0, 0)
    idat = b"IDAT" + b"\x78\x9c" + b"\0" * 22
    put("image", "regress-png-16000-square", b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + ihdr +
        struct.pack(">I", zlib.crc32(ihdr)) + struct.pack(">I", 24) + idat + struct.pack(">I", zlib.crc32(idat)))
    put("image", "regress-svg-without-size", '<svg xmlns="http://www.w3.org/2000/svg"></svg>')

    # x + w overflowed for x near int max, and 4e61 was converted to int unchecked.
    put("atlas", "regress-x-near-int-max.json", json.dumps({"pages": ["atlases/Ui_0.png"], "sprites": [
        {"name": "wrap", "page": 0, "x": 2147483647, "y": 0, "w": 16, "h": 16}]}))
    put("atlas", "regress-huge-floats.json", '{"pages": ["atlases/Ui_0.png"], "sprites": ['
        '{"name": "far", "page": 0, "x": 4e61, "y": 0, "w": 16, "h": 16}, '
        '{"name": "page", "page": 1e300, "x": 0, "y": 0, "w": 16, "h": 16, "ppu": 1e39}]}')

    # Float ids and importance were converted unchecked, and ids wrapped at int max.
    channel = '{"id": "Channel_1", "name": "Basic", "description": "Basic", "importance": %s}'
    when = "2026-12-24T14:00:00+02:00"
    put("notifications", "regress-float-id.json",
        '{"channels": [%s], "scheduled": [{"id": 4e61, "channelId": "Channel_1", "fireTime": "%s"}]}' % (channel % "4", when))
    put("notifications", "regress-float-importance.json",
        '{"channels": [%s], "scheduled": []}' % (channel % "1e300"))
    put("notifications", "regress-id-int-max.json",
        '{"channels": [%s], "nextId": 2147483647, "scheduled": [{"id": 2147483647, "channelId": "Channel_1", '
        '"fireTime": "%s"}]}' % (channel % "4", when))

    # 62,000 bones, each searching all earlier ones for its parent, stalled the load.
    bones = ['{"name":"b0"}'] + ['{"name":"b%d","parent":"b%d"}' % (i, i - 1) for i in range(1, 62000)]
    put("skeleton", "regress-62000-bones.json", '{"bones":[' + ",".join(bones) + "]}")

    # A port of 4294967321 wrapped to 25, and the timeout the same way.
    put("service_settings", "regress-port-wraps.json", json.dumps({
        "host": "smtp.example.org", "port": 4294967321, "timeoutSeconds": 4294967306,
        "account": "sender@example.org", "password": "abcdefghijklmnop", "recipient": "feedback@example.org"}))


if __name__ == "__main__":
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        ROOT, "build", "debug", "bin", "data", "IdlerBundles", "maincontent_dragons")
    seeds(bundle)
    regressions()
