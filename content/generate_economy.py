#!/usr/bin/env python3
"""Writes GameItems.json and Balance.json of the three regular worlds.

The curves are formulas with a handful of knobs per world (WORLDS below);
ECONOMY.md explains them. Re-run after changing a knob:

    python3 content/generate_economy.py            # writes the six files
    python3 content/generate_economy.py --simulate # also prints a quick forecast

The forecast here is only a rough guide while tuning; the figure that counts
is the economycheck tool, which plays the shipped files on the real game code.
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

CREATURE_LEVELS = 40
PLAYER_MAX_LEVEL = 60

NAMES = {
    "dragons": [
        "Hatchling", "Ember Whelp", "Pebble Drake", "Moss Wyrmling", "Spark Drakelet",
        "Cinder Wyrm", "Frost Fang", "Thorn Tail", "Storm Wing", "Marsh Drake",
        "Copper Scale", "Ash Glider", "Coral Serpent", "Thunder Claw", "Amber Wyvern",
        "Night Talon", "Jade Dragon", "Blaze Horn", "Glacier Drake", "Sky Sovereign",
        "Magma Wyrm", "Crystal Drake", "Tempest Dragon", "Obsidian Guard", "Sun Scale",
        "Moon Shadow", "Iron Behemoth", "Aurora Wing", "Volcano Lord", "Star Serpent",
        "Rune Dragon", "Eclipse Wyvern", "Titan Drake", "Phoenix Dragon", "Void Emperor",
        "Celestial Wyrm", "Elder Flame", "Ancient Sovereign", "Cosmic Dragon", "Legendary Dragon King",
    ],
    "monsters": [
        "Blob", "Nibbler", "Two-Eyed Puff", "Chomplet", "Goo Gobbler",
        "Fuzzy Fang", "Triclops", "Snaggletooth", "Bubble Biter", "Wobble Muncher",
        "Peeper", "Gnash Ball", "Jelly Jaws", "Four-Eyed Grin", "Spotty Chomper",
        "Gobstopper", "Squish Snapper", "Puddle Gulper", "Many-Eyed Mo", "Rumble Tum",
        "Tooth Tornado", "Glowy Gawker", "Bramble Belly", "Mega Munch", "Hexa Peeper",
        "Crunch King", "Giggle Gorger", "Spiky Sphere", "Boulder Belly", "Eyeball Emperor",
        "Grinzilla", "Thunder Tummy", "Cosmic Chomper", "Gloom Gobbler", "Starry Stare",
        "Colossal Cruncher", "Hundred Eyes", "Gulp Titan", "Void Muncher", "Monster Overlord",
    ],
    "babydragons": [
        "Sleepy Egg", "Puffling", "Dumpling Drake", "Snuggle Wing", "Biscuit",
        "Marshmallow", "Bubblegum Baby", "Pudding Puff", "Cupcake Cub", "Noodle",
        "Jellybean", "Muffin Wings", "Cocoa Chub", "Peachy", "Sprinkles",
        "Honey Bun", "Waffle", "Cuddle Drake", "Blueberry", "Lollipop",
        "Toffee Tail", "Cotton Candy", "Gumdrop", "Caramel Cloud", "Maple",
        "Snowball", "Pumpkin Pie", "Bonbon", "Sugarplum", "Tiny Titan",
        "Sherbet", "Nougat Knight", "Butterscotch", "Jelly Royal", "Glitter Gust",
        "Rainbow Roly", "Star Sprinkle", "Moonpie", "Baby Sovereign", "Little Legend",
    ],
}

# Knobs per world. income: base income per second of a level-1 creature and the
# growth of that income per level (rising by incomeAccel per level, so that late
# levels climb through more magnitudes). payback: seconds a new creature needs to
# earn its own starting price at level 1, and the growth of that time per level.
# spawnLag: how far the free boxes trail the best level, at level 5 and at 40.
WORLDS = {
    "dragons": dict(prefix="dragon", income1=1.0, incomeGrowth=2.15, incomeAccel=0.012,
                    payback1=100.0, paybackGrowth=1.37, speedMin=0.22, speedMax=0.40,
                    spawnLag5=4.0, spawnLag40=16.5, xpScale=1.0, upgradeScale=1.0, seed=11),
    "monsters": dict(prefix="monster", income1=5.0, incomeGrowth=2.2, incomeAccel=0.013,
                     payback1=100.0, paybackGrowth=1.38, speedMin=0.18, speedMax=0.34,
                     spawnLag5=4.0, spawnLag40=17.0, xpScale=1.1, upgradeScale=5.0, seed=23),
    "babydragons": dict(prefix="babydragon", income1=2.0, incomeGrowth=2.1, incomeAccel=0.011,
                        payback1=100.0, paybackGrowth=1.36, speedMin=0.26, speedMax=0.44,
                        spawnLag5=4.0, spawnLag40=15.0, xpScale=0.9, upgradeScale=2.0, seed=37),
}

# Upgrade prices in tier-2 currency grow geometrically from "1" (the tutorial
# buys the first with the one unit it has the player exchange).
UPGRADE_PRICE_GROWTH = 14.0
INCOME_MULTIPLIERS = [1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 8.0]
INCOME_COLOURS = ["FFFFFF", "B8F28C", "6FE36B", "41D3C0", "3FA9F5", "5B6CF7", "9B5CF6", "D65CF0",
                  "F25CA8", "F5596B", "F7873B", "F8B731", "FFD700"]
DISCOUNT_MULTIPLIERS = [1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.55, 0.5]


def upgrade_price(row, scale):
    if row <= 1:
        return row
    return round_sig(scale * UPGRADE_PRICE_GROWTH ** (row - 1), 2)


OFFLINE_BRACKETS = [(1, 0.4), (2, 0.3), (4, 0.2), (8, 0.15), (12, 0.1), (24, 0.05), (50, 0.02)]

ABBREVIATIONS = ["", "K", "M", "B", "T"]


def magnitude_name(m):
    if m < 5:
        return ABBREVIATIONS[m]
    j = m - 5
    return chr(97 + j // 26) + chr(97 + j % 26)


def big_text(value):
    """The game's two-group text form; the value must already be exact in it."""
    value = int(value)
    if value == 0:
        return "0"
    groups = []
    while value:
        groups.append(value % 1000)
        value //= 1000
    if len(groups) == 1:
        return str(groups[0])
    return f"{groups[-1]},{groups[-2]:03d}{magnitude_name(len(groups) - 2)}"


def round_sig(value, digits=3):
    """Rounds to a few significant digits so that the text form holds it exactly."""
    value = float(value)
    if value < 1:
        return 1
    exp = int(math.floor(math.log10(value)))
    scale = 10 ** max(exp - digits + 1, 0)
    rounded = int(round(value / scale)) * scale
    # keep only what the two top groups can carry
    groups = []
    v = rounded
    while v:
        groups.append(v % 1000)
        v //= 1000
    if len(groups) > 2:
        keep = groups[-1] * 1000 + groups[-2]
        rounded = keep * 1000 ** (len(groups) - 2)
    return rounded


def creature_rows(name, k):
    rows = []
    rng = random.Random(k["seed"])
    income = k["income1"]
    growth = k["incomeGrowth"]
    payback = k["payback1"]
    for level in range(1, CREATURE_LEVELS + 1):
        # Speeds wander inside the world's band and drift upwards, so that
        # neighbouring levels differ visibly in the flight while earnings do the
        # heavy lifting.
        t = (level - 1) / (CREATURE_LEVELS - 1)
        speed = k["speedMin"] + (k["speedMax"] - k["speedMin"]) * (0.35 * t + 0.65 * rng.random())
        speed = round(speed, 2)
        earnings = round_sig(math.ceil(income / speed))
        # Small amounts lose a lot to rounding: make sure one creature still
        # earns more than the two it was merged from.
        while rows and earnings * speed <= 2.05 * parse_big(rows[-1]["Earnings"]) * rows[-1]["Speed"]:
            earnings = round_sig(earnings + max(1, earnings // 100))
        price = round_sig(income * payback) if level > 1 else round_sig(income * payback)
        hard = int(5 * round((8 * 1.11 ** level) / 5)) if level > 1 else 5
        xp = int(round(k["xpScale"] * (2 + level)))
        rows.append(dict(
            Name=NAMES[name][level - 1], Level=level, Speed=speed,
            Earnings=big_text(earnings),
            TopDownViewSpriteName=f"{k['prefix']}_flier_{level}",
            AnimationName=f"{k['prefix']}_{level}",
            Price=big_text(price), PriceHardCurrency=hard, ExperienceForMerging=xp,
        ))
        income *= growth
        growth += k["incomeAccel"]
        payback *= k["paybackGrowth"]
    return rows


def player_levels(k, rewards):
    # Rows 0 and 1 carry a hard-currency mark that is never paid (nobody rises
    # to level 0 or 1): it makes the level-up bar's first block start at 1 and
    # the reward rows number 3k + 1, so that every block holds four reward
    # levels right up to the top level.
    rows = [dict(Level=0, Experience=0, MoneyReward="0", HardCurrencyReward=5)]
    for level in range(1, PLAYER_MAX_LEVEL + 1):
        exp = int(round_sig(k["xpScale"] * (30 + 15 * level + 40 * 1.2 ** level), 2))
        hard = 25 if level % 10 == 0 else 10 if level % 5 == 0 else 5
        rows.append(dict(Level=level, Experience=exp,
                         MoneyReward=big_text(rewards.get(level, 0)), HardCurrencyReward=hard))
    return rows


def spawn_rows(k):
    rows = []
    for m in range(1, CREATURE_LEVELS + 1):
        if m <= 4:
            rows.append(dict(MaxGameItemLevelReached=m, LevelsToGenerate="1", Weights="100"))
            continue
        lag = k["spawnLag5"] + (k["spawnLag40"] - k["spawnLag5"]) * (m - 5) / 35.0
        top = max(1, int(round(m - lag)))
        levels = sorted({max(1, top - 1), top})
        if len(levels) == 1:
            rows.append(dict(MaxGameItemLevelReached=m, LevelsToGenerate=str(levels[0]), Weights="100"))
        else:
            rows.append(dict(MaxGameItemLevelReached=m, LevelsToGenerate=",".join(map(str, levels)),
                             Weights="65,35"))
    return rows


def quests():
    q = []
    q.append(dict(Id=1, Text="quest_daily_merge_items", QuestType="Daily", UnlockedAtLevel=1,
                  CompleteCriteria=dict(CriteriaType="GameItemsMerged", CriteriaValue=40, AdditionalCriteriaValue=0),
                  QuestReward=dict(GameRewardType="HardCurrency", GameRewardValue=10)))
    q.append(dict(Id=2, Text="quest_daily_watch_ads", QuestType="Daily", UnlockedAtLevel=1,
                  CompleteCriteria=dict(CriteriaType="RewardedAdsWatched", CriteriaValue=3, AdditionalCriteriaValue=0),
                  QuestReward=dict(GameRewardType="HardCurrency", GameRewardValue=15)))
    qid = 100
    for count, reward in [(10, 5), (50, 10), (150, 15), (400, 20), (1000, 30), (2500, 40),
                          (6000, 60), (15000, 80), (40000, 100)]:
        q.append(dict(Id=qid, Text="quest_merge_items", QuestType="Achievement", UnlockedAtLevel=1,
                      CompleteCriteria=dict(CriteriaType="GameItemsMerged", CriteriaValue=count, AdditionalCriteriaValue=0),
                      QuestReward=dict(GameRewardType="HardCurrency", GameRewardValue=reward)))
        qid += 1
    qid = 200
    for count, reward in [(1, 5), (5, 10), (15, 15), (40, 25), (100, 40), (250, 60)]:
        q.append(dict(Id=qid, Text="quest_watch_ads", QuestType="Achievement", UnlockedAtLevel=1,
                      CompleteCriteria=dict(CriteriaType="RewardedAdsWatched", CriteriaValue=count, AdditionalCriteriaValue=0),
                      QuestReward=dict(GameRewardType="HardCurrency", GameRewardValue=reward)))
        qid += 1
    qid = 300
    for level in [3, 5, 7, 10, 12, 15, 18, 20, 23, 25, 28, 30, 33, 35, 38, 40]:
        count = 3 if level < 30 else 1
        reward = 5 + level * 2
        q.append(dict(Id=qid, Text="quest_collect_items_of_level", QuestType="Achievement",
                      UnlockedAtLevel=max(1, level - 3),
                      CompleteCriteria=dict(CriteriaType="GameItemsOfLevelCollected", CriteriaValue=count,
                                            AdditionalCriteriaValue=level),
                      QuestReward=dict(GameRewardType="HardCurrency", GameRewardValue=reward)))
        qid += 1
    return q


def balance(k, rewards):
    return {
        "IncomeUpgradeMultipliersByLevel": [
            dict(Multiplier=m, Price=big_text(upgrade_price(r, k["upgradeScale"])), Color=INCOME_COLOURS[r])
            for r, m in enumerate(INCOME_MULTIPLIERS)],
        "ShopDiscountUpgradeMultipliersByLevel": [
            dict(Multiplier=m, Price=big_text(upgrade_price(r, k["upgradeScale"]))) for r, m in enumerate(DISCOUNT_MULTIPLIERS)],
        "UserLevelsInfo": player_levels(k, rewards),
        "OfflineEarningsRewards": [dict(HourUpperLimit=h, RewardMultiplier=r) for h, r in OFFLINE_BRACKETS],
        "RandomGameItemGenerationInfo": spawn_rows(k),
        "QuestsInfo": quests(),
        "SpeedTimedBonusMultiplier": 2.0,
        "IncomeTimedBonusMultiplier": 5.0,
        "GameItemPricesMultiplierOnPurchase": 1.175,
    }


def parse_big(text):
    text = text.strip()
    mag = 0
    if text and text[-1] in "KMBT":
        mag = "_KMBT".index(text[-1])
    elif len(text) >= 2 and (text[-1].islower() or text[-2].islower()):
        mag = (ord(text[-2]) - 97) * 26 + (ord(text[-1]) - 97) + 5
    digits = "".join(ch for ch in text if ch.isdigit())
    return int(digits) * 1000 ** mag


def cells_for(player_level):
    return min(max(player_level + 3, 4), 13) + 2


def simulate(items, bal, hours, seed=5, quiet=False):
    """Rough forecast: the same strategy as the economycheck tool, continuous income."""
    rng = random.Random(seed)
    E = [parse_big(r["Earnings"]) for r in items]
    S = [r["Speed"] for r in items]
    P = [parse_big(r["Price"]) for r in items]
    XP = [r["ExperienceForMerging"] for r in items]
    levels = bal["UserLevelsInfo"]
    spawn = {r["MaxGameItemLevelReached"]: r for r in bal["RandomGameItemGenerationInfo"]}
    money = 10000.0
    board = []
    best = 1
    pl, xp = 1, 0
    next_spawn = 0
    reached = {}
    plevel_at = {}
    income_at_level = {}
    t = 0
    end = int(hours * 3600)
    while t < end:
        inc = sum(E[l - 1] * S[l - 1] for l in board) * 1.5 * 0.85
        money += inc * (1 if t < 3600 else 4)
        # free boxes
        if t >= next_spawn:
            row = spawn[min(best, len(spawn))]
            lv = [int(x) for x in row["LevelsToGenerate"].split(",")]
            w = [int(x) for x in row["Weights"].split(",")]
            count = rng.choices([1, 2, 3], [85, 12, 3])[0]
            level = rng.choices(lv, w)[0]
            for _ in range(count):
                if len(board) < cells_for(pl):
                    board.append(level)
            next_spawn = t + rng.randint(12, 27)
        # merges
        merged = True
        while merged:
            merged = False
            board.sort()
            for i in range(len(board) - 1):
                if board[i] == board[i + 1] and board[i] < len(items):
                    n = board[i] + 1
                    del board[i:i + 2]
                    board.append(n)
                    if n > best:
                        best = n
                        reached[n] = t
                    xp += XP[n - 1]
                    if pl < PLAYER_MAX_LEVEL and xp >= levels[pl]["Experience"]:
                        xp -= levels[pl]["Experience"]
                        pl += 1
                        plevel_at[pl] = t
                        income_at_level[pl] = inc
                        money += parse_big(levels[pl]["MoneyReward"])
                    merged = True
                    break
        # a full board without a pair: sell the weakest creature to make room
        if len(board) >= cells_for(pl) and len(set(board)) == len(board):
            board.sort()
            money += P[board[0] - 1] * 0.01
            del board[0]
        # purchases: highest level the shop sells for money that we can afford
        a = max(best, 5)
        top = max(1, a - 4)
        while len(board) < cells_for(pl):
            choice = None
            for lv in range(top, 0, -1):
                if P[lv - 1] <= money:
                    choice = lv
                    break
            if choice is None:
                break
            money -= P[choice - 1]
            P[choice - 1] = int(P[choice - 1] * (1.07 if choice == 1 else 1.175))
            board.append(choice)
        t += 1 if t < 3600 else 4
    if not quiet:
        for lv in (5, 10, 15, 20, 25, 30, 35):
            if lv in reached:
                print(f"  creature {lv:2d} at {reached[lv] / 3600:7.2f} h")
        print(f"  best {best}, player level {pl}, money {big_text(round_sig(money))}")
    return reached, plevel_at, income_at_level


def main():
    sim = "--simulate" in sys.argv
    for name, k in WORLDS.items():
        items = creature_rows(name, k)
        rewards = {}
        if True:  # two passes: measure the income at each level-up, then price the rewards
            # Level-up money is about three minutes of the income a player
            # typically has when reaching that level (measured by a first run).
            _, plevel_at, income_at = simulate(items, balance(k, {}), 120, quiet=True)
            for level in range(2, PLAYER_MAX_LEVEL + 1):
                if level in income_at:
                    rewards[level] = round_sig(max(income_at[level], 1) * 180, 2)
            last = max(rewards) if rewards else 1
            for level in range(last + 1, PLAYER_MAX_LEVEL + 1):
                rewards[level] = round_sig(rewards.get(level - 1, 1000) * 2.2, 2)
        bal = balance(k, rewards)
        folder = os.path.join(HERE, name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "GameItems.json"), "w") as f:
            json.dump({"GameItems": items}, f, indent=2)
            f.write("\n")
        with open(os.path.join(folder, "Balance.json"), "w") as f:
            json.dump(bal, f, indent=2)
            f.write("\n")
        if sim:
            print(name)
            simulate(items, bal, 120)


if __name__ == "__main__":
    main()
