// WatcherList: the functions to tell of something, each kept under the id it was added with.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <class Signature>
class WatcherList;

template <class Result, class... Args>
class WatcherList<Result(Args...)> {
public:
    using Watcher = std::function<Result(Args...)>;

    // Lower layers are told first; within a layer, the first added. The id is for Remove.
    int Add(Watcher watcher, int layer = 0) {
        const int id = NextId++;
        const auto above =
            std::find_if(Entries.begin(), Entries.end(),
                         [layer](const Entry& entry) { return entry.Layer > layer; });
        Entries.insert(above, {id, layer, std::move(watcher)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(Entries, [id](const Entry& entry) { return entry.Id == id; });
    }

    // Each watcher in order. What is told is a copy of the list, so that a watcher may add and
    // remove watchers, itself among them, while it is told.
    void Tell(Args... args) const {
        const std::vector<Entry> entries = Entries;
        for (const Entry& entry : entries) {
            entry.Call(args...);
        }
    }
    // The watchers in order until one answers true; whether one did.
    bool Ask(Args... args) const {
        const std::vector<Entry> entries = Entries;
        for (const Entry& entry : entries) {
            if (entry.Call(args...)) {
                return true;
            }
        }
        return false;
    }

private:
    struct Entry {
        int Id;
        int Layer;
        Watcher Call;
    };
    std::vector<Entry> Entries;
    int NextId = 0;
};
