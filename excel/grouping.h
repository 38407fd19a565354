#pragma once
// Grouping a table's cells (or edges) that share a setting into as few
// rectangles as possible, so that each rectangle is set in one go: runs of
// neighbours along a line, then runs of the same extent on neighbouring
// lines stacked into one.
#include <optional>
#include <vector>

// Neighbours `from` to `to` on one line that share a key.
template <class TKey>
struct TRun {
    int line;
    int from;
    int to;
    TKey key;
};

// The same run on the lines `first` to `last`.
template <class TKey>
struct TStack {
    int first;
    int last;
    int from;
    int to;
    TKey key;
};

// The runs of each line 0..lines-1 over the positions 0..length-1, line by
// line; keyAt(line, position) gives the key there, or nothing for a place
// that takes no setting. Places for which isFree says that any setting does
// join the runs beside them on either side, as far as they reach (so runs of
// two keys may share them): runs of neighbouring lines then more often agree.
template <class TKey, class TKeyAt, class TIsFree>
std::vector<TRun<TKey>> RunsOf(int lines, int length, const TKeyAt& keyAt, const TIsFree& isFree) {
    std::vector<TRun<TKey>> runs;
    for (int line = 0; line < lines; ++line) {
        for (int position = 0; position < length;) {
            const std::optional<TKey> key = keyAt(line, position);
            if (!key) {
                ++position;
                continue;
            }
            int first = position;
            while (first > 0 && isFree(line, first - 1)) --first;
            int last = position;
            while (last + 1 < length && (isFree(line, last + 1) || keyAt(line, last + 1) == key)) ++last;
            runs.push_back({line, first, last, *key});
            position = last + 1;
        }
    }
    return runs;
}

template <class TKey, class TKeyAt>
std::vector<TRun<TKey>> RunsOf(int lines, int length, const TKeyAt& keyAt) {
    return RunsOf<TKey>(lines, length, keyAt, [](int, int) { return false; });
}

// Runs of the same extent and key on consecutive lines, stacked; the runs
// must come line by line as RunsOf gives them.
template <class TKey>
std::vector<TStack<TKey>> Stacked(const std::vector<TRun<TKey>>& runs) {
    std::vector<TStack<TKey>> stacks;
    std::vector<std::size_t> open;  // stacks that reach the previous line
    std::vector<std::size_t> reaching;
    int line = -1;
    for (const TRun<TKey>& run : runs) {
        if (run.line != line) {
            open = run.line == line + 1 ? std::move(reaching) : std::vector<std::size_t>();
            reaching.clear();
            line = run.line;
        }
        std::size_t into = stacks.size();
        for (const std::size_t candidate : open) {
            const TStack<TKey>& stack = stacks[candidate];
            if (stack.from == run.from && stack.to == run.to && stack.key == run.key) into = candidate;
        }
        if (into == stacks.size()) {
            stacks.push_back({run.line, run.line, run.from, run.to, run.key});
        } else {
            stacks[into].last = run.line;
        }
        reaching.push_back(into);
    }
    return stacks;
}
