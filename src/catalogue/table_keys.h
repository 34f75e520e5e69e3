#pragma once
// The one rule of keys, for every catalogue table alike (dimension, precision, separator, fit,
// coating and speed tables): which line a key finds, and which damaged line refuses which key.
// Every reader of a table settles its lines with SettleKeys, and the part-number processor and the
// catalogue search alike look a key up with FindLine (LineOf), so the two roads never disagree.
//
// The rule:
// - A key is given by its sound line.
// - A key named by two lines or more whose key can be told, sound or damaged, giving it the same
//   values or not, is refused, naming two of them: one of them was meant for another key, and
//   none can be told to be the right one. Each of them may be the line of any key without one,
//   and refuses it.
// - A damaged line refuses the key it names where its key can be told (read from every field
//   that names it, alike). One whose key fields disagree or cannot all be read (a dimension row
//   whose part number and bore field name two bores: one was mistyped) refuses those of the keys
//   it names that have no line of their own, a line of its own being one whose key can be told.
//   A line that names no key, or none without a line of its own, or whose key cannot be trusted
//   (a table out of step from a lost or added line on) may be the line of any key without a
//   sound line, and refuses each of them.
// - A key with no sound line and no damaged line that refuses it is not in the table.
// Which line comes first changes none of this.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tmm::catalogue {

// A table that cannot be used. `line` is the line of the file the damage is on (0: the table as
// a whole); `missing` marks a table that is not there at all.
struct TableProblem {
    std::string file;
    std::string what;
    int line = 0;
    bool missing = false;
};

// What every line of a keyed table carries besides its values.
template <class Key>
struct KeyedLine {
    int line = 0;  // its line in the file
    // What makes the line no source of values, or nothing.
    std::optional<TableProblem> damage;
    // Of a sound line, its key. Of a damaged line, as read, the keys it names (none where none can
    // be read); once settled, the keys it refuses.
    std::vector<Key> keys;
    // Of a damaged line as read: its key cannot be told from `keys` (its key fields disagree, or
    // one of them cannot be read).
    bool keyInDoubt = false;
    // Of a damaged line: it may be the line of any key without a sound line (its key cannot be read
    // or trusted, or another line names it too). A reader sets it for a line it cannot trust;
    // SettleKeys for the rest.
    bool anyKey = false;
    // Of a line whose key another line names too: the key's refusal, naming both lines (a damaged
    // line's own damage names only itself).
    std::optional<TableProblem> namedTwice;

    bool Refuses(const Key& key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
};

// Settles the lines of a table as read (sound ones with their key, damaged ones with the keys they
// name) by the rule above. For lines k and j of one key: `differ(k, j)`, of two sound lines,
// gives nothing where they give it the same values, else line k's damage naming the first value
// they differ in and line j; `twice(k, j)` gives line k's damage naming line j as a line of its
// key too.
template <class Line, class Differ, class Twice>
void SettleKeys(std::vector<Line>& lines, Differ differ, Twice twice) {
    using Key = typename decltype(Line::keys)::value_type;
    auto told = [](const Line& l) { return !l.keyInDoubt && !l.keys.empty(); };
    // Which keys have a line of their own is settled on the lines as read.
    std::vector<Key> own;
    for (const Line& l : lines)
        if (told(l)) own.push_back(l.keys.front());
    auto isOwn = [&own](const Key& key) { return std::find(own.begin(), own.end(), key) != own.end(); };
    for (Line& l : lines) {
        if (!l.damage || !l.keyInDoubt) continue;
        std::vector<Key> meant;
        for (const Key& key : l.keys)
            if (!isOwn(key) && std::find(meant.begin(), meant.end(), key) == meant.end()) meant.push_back(key);
        l.keys = std::move(meant);
    }
    for (Line& l : lines)
        if (l.damage && l.keys.empty()) l.anyKey = true;
    // Lines of one key: each names the first other one, by the first value they differ in where
    // both are sound and give it other values.
    auto otherLineOfItsKey = [&](std::size_t k) {
        for (std::size_t j = 0; j < lines.size(); ++j)
            if (j != k && told(lines[j]) && lines[j].keys.front() == lines[k].keys.front()) return j;
        return lines.size();
    };
    std::vector<std::optional<TableProblem>> namedTwice(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!told(lines[k])) continue;
        const std::size_t j = otherLineOfItsKey(k);
        if (j == lines.size()) continue;
        if (!lines[k].damage && !lines[j].damage) namedTwice[k] = differ(k, j);
        if (!namedTwice[k]) namedTwice[k] = twice(k, j);
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!namedTwice[k]) continue;
        if (!lines[k].damage) lines[k].damage = namedTwice[k];
        lines[k].namedTwice = std::move(namedTwice[k]);
        lines[k].anyKey = true;
    }
}

// What the one look-up finds for a key: its sound line; or the damaged line that refuses it, and
// whether that line may only be the key's (`lost`: its own key cannot be told); or neither: the
// table does not hold the key.
template <class Line>
struct LineFound {
    const Line* sound = nullptr;
    const Line* refusing = nullptr;
    bool lost = false;
};

template <class Line, class Key>
LineFound<Line> FindLine(const std::vector<Line>& lines, const Key& key) {
    for (const Line& l : lines)
        if (!l.damage && l.keys.front() == key) return {&l, nullptr, false};
    for (const Line& l : lines)
        if (l.damage && l.Refuses(key)) return {nullptr, &l, false};
    for (const Line& l : lines)
        if (l.damage && l.anyKey) return {nullptr, &l, true};
    return {};
}

// The sound line of `key`, or nothing when the table does not hold it. A damaged line that refuses
// the key is thrown: its own damage (where another line names the key too, the damage that names
// both), or, where it may only be the key's, that it is damaged and no sound line gives `keyName`
// ("the bore of 100 mm").
template <class Line, class Key>
const Line* LineOf(const std::vector<Line>& lines, const Key& key, std::string_view keyName) {
    const LineFound<Line> found = FindLine(lines, key);
    if (found.refusing == nullptr) return found.sound;
    const TableProblem& damage = *found.refusing->damage;
    if (!found.lost) throw found.refusing->namedTwice.value_or(damage);
    throw TableProblem{damage.file, "is damaged, and no sound row gives " + std::string(keyName), damage.line};
}

}  // namespace tmm::catalogue
