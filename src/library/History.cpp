/*
 * Keeps the visited pages in memory, ranks them for a query and saves them to a JSON file. The
 * entries sit in slots, found by key through an index of slot positions, with their folded titles
 * and addresses in one shared buffer that each slot points into; whatever moves slots or rewrites
 * the buffer must bring these back in step. The file is read in the background, and visits or a
 * clear made meanwhile are reconciled by mergeLoaded. Changes raise m_revision, which tells search
 * whether its remembered matches still hold. Saves wait for a timer, and for the load to finish.
 */
#include "library/History.h"

#include "library/HistoryFileReader.h"
#include "library/HistoryScore.h"
#include "library/TextFolding.h"
#include "platform/JsonParse.h"
#include "platform/Paths.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vimek {

History::History(std::filesystem::path file, TimeSource& time, StoreAlerts* alerts)
    : m_time(time)
    , m_file(std::move(file), "History", alerts)
{
    m_file.loadInBackground<Contents>(&History::decodeContents,
                                      [this](Contents loaded) { mergeLoaded(std::move(loaded)); });
}

// A save still waiting for its timer is made now instead of being lost.
History::~History()
{
    flush();
}

History& History::shared()
{
    static auto instance =
        std::make_unique<History>(paths::profileDirectory() / "history.json", mainLoopTime(), &StoreAlerts::shared());
    return *instance;
}

// One entry that does not decode refuses the whole file, with its key in the message; the entries
// read before it are not handed on.
Result<History::Stored> History::decodeFile(std::string_view text)
{
    json::Json document = json::parse(text);
    if (document.is_discarded())
        return fail("not valid JSON");
    if (!document.is_object())
        return fail("history is not an object");
    Stored stored;
    stored.reserve(document.size());
    for (auto& [key, value] : document.items()) {
        auto entry = json::decodeValue<Entry>(value);
        if (!entry)
            return fail("entry \"" + key + "\": " + entry.error().message);
        stored.emplace_back(key, std::move(*entry));
    }
    return stored;
}

std::string History::encodeFile(const Stored& entries)
{
    json::Json document = json::Json::object();
    for (const auto& [key, entry] : entries)
        document[key] = json::encodeValue(entry);
    // A title with broken UTF-8 gets replacement characters here, where the default handler would
    // throw and the save would fail.
    return document.dump(-1, ' ', false, json::Json::error_handler_t::replace);
}

// Adds a slot without folding its text: its folded ranges mean nothing until foldAllPlaced has
// run. The index is given slots.size() as the position, so the slot must be appended right after.
// A key already held gives false and leaves its slot as it was.
bool History::Contents::place(std::string key, Entry entry)
{
    auto keyAt = [this](size_t i) -> std::string_view { return slots[i].key(); };
    if (!index.insert(key, slots.size(), keyAt))
        return false;
    Slot& slot = slots.emplace_back();
    // The key is kept separately only when it differs from the entry's address. The comparison has
    // to come before the entry is moved away.
    if (key != entry.url)
        slot.otherKey = std::move(key);
    slot.entry = std::move(entry);
    return true;
}

void History::Contents::foldAllPlaced()
{
    // Every slot's title, then its address, in turn.
    auto spans = appendFoldedForSearch(
        slots.size() * 2,
        [this](size_t i) {
            // Two texts for each slot: slot 3 gives its title as text 6 and its address as text 7,
            // and the loop below reads the spans back by the same rule.
            const Entry& entry = slots[i / 2].entry;
            return i % 2 == 0 ? std::string_view(entry.title) : historyDisplayForm(entry.url);
        },
        folded);
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].titleAt = spans[2 * i].at;
        slots[i].titleLength = spans[2 * i].length;
        slots[i].urlAt = spans[2 * i + 1].at;
        slots[i].urlLength = spans[2 * i + 1].length;
    }
}

// Like place, but folds the new slot's texts at once. Lengths are measured by how far the buffer
// grew, since folding may change the number of bytes: with 100 bytes there, a title folded to 12
// and an address to 20 give ranges 100 to 112 and 112 to 132.
bool History::Contents::add(std::string key, Entry entry)
{
    if (!place(std::move(key), std::move(entry)))
        return false;
    Slot& slot = slots.back();
    slot.titleAt = folded.size();
    appendFoldedForSearch(slot.entry.title, folded);
    slot.titleLength = folded.size() - slot.titleAt;
    slot.urlAt = folded.size();
    appendFoldedForSearch(historyDisplayForm(slot.entry.url), folded);
    slot.urlLength = folded.size() - slot.urlAt;
    return true;
}

// The pointer leads into the slots vector, so it holds only until a slot is added or the slots are
// rebuilt.
const History::Slot* History::Contents::find(std::string_view key) const
{
    size_t found = index.find(key, [this](size_t i) -> std::string_view { return slots[i].key(); });
    return found == HistoryIndex::none ? nullptr : &slots[found];
}

History::Slot* History::Contents::find(std::string_view key)
{
    return const_cast<Slot*>(std::as_const(*this).find(key));
}

void History::Contents::setTitle(Slot& slot, const std::string& title)
{
    if (slot.entry.title == title)
        return;
    slot.entry.title = title;
    // The new folded title goes at the end and the old one stays behind unused, until
    // enough has gathered to be worth writing the buffer anew.
    unusedFolded += slot.titleLength;
    slot.titleAt = folded.size();
    appendFoldedForSearch(title, folded);
    slot.titleLength = folded.size() - slot.titleAt;
    // Both conditions must hold: 70,000 unused bytes in a buffer of 120,000 bring a rewrite, but
    // in one of 200,000 they do not, being less than half.
    if (unusedFolded > 64 * 1024 && unusedFolded > folded.size() / 2)
        compactFolded();
}

// Needed whenever slots change position, because the index stores positions and would otherwise
// lead to the wrong entries.
void History::Contents::reindex()
{
    index.clear();
    index.reserve(slots.size());
    auto keyAt = [this](size_t i) -> std::string_view { return slots[i].key(); };
    for (size_t i = 0; i < slots.size(); ++i)
        index.insert(slots[i].key(), i, keyAt);
}

void History::Contents::compactFolded()
{
    std::string fresh;
    // The subtraction is unsigned; the min keeps it from wrapping round to a huge size.
    fresh.reserve(folded.size() - std::min(unusedFolded, folded.size()));
    for (Slot& slot : slots) {
        // Both texts are copied by the slot's old positions from the old buffer, so the new
        // positions are held aside and stored only afterwards. The lengths stay the same.
        size_t titleAt = fresh.size();
        fresh.append(foldedTitle(slot));
        size_t urlAt = fresh.size();
        fresh.append(foldedURL(slot));
        slot.titleAt = titleAt;
        slot.urlAt = urlAt;
    }
    folded = std::move(fresh);
    unusedFolded = 0;
}

void History::Contents::clear()
{
    slots.clear();
    index.clear();
    folded.clear();
    unusedFolded = 0;
}

Result<History::Contents> History::decodeContents(std::string_view text)
{
    Contents contents;
    // The folded titles and addresses take somewhat less than half the file, which holds
    // every address twice; reserving that spares copying the buffer as it grows.
    contents.folded.reserve(text.size() / 2);
    // The fast reader knows nothing of repeated names, which the codec settles (the
    // last one counts); such a file goes the general way, as does any it does not take.
    auto place = [&](std::string key, Entry entry) { return contents.place(std::move(key), std::move(entry)); };
    if (!readHistoryFileFast(text, place)) {
        // Entries the fast reader placed before giving up are thrown away, so that the general way
        // starts from nothing.
        contents = Contents{};
        auto stored = decodeFile(text);
        if (!stored)
            return std::unexpected(stored.error());
        contents.slots.reserve(stored->size());
        contents.index.reserve(stored->size());
        for (auto& [key, entry] : *stored)
            contents.place(std::move(key), std::move(entry));
    }
    contents.foldAllPlaced();
    return contents;
}

// Counts a visit, making the entry on the first one. Visits in private windows and addresses not
// beginning with "http" leave no trace. A visit without a title keeps the title already known.
void History::recordVisit(const std::string& url, const std::string& title, WindowKind window)
{
    if (window == WindowKind::Private || !url.starts_with("http"))
        return;
    Date now = m_time.now();
    ++m_revision;
    Slot* found = m_contents.find(url);
    if (!found) {
        m_contents.add(url, Entry{url, title, 1, now});
    } else {
        Slot& slot = *found;
        slot.entry.visits += 1;
        slot.entry.last = now;
        if (!title.empty())
            m_contents.setTitle(slot, title);
    }
    // Before the load is done the full number of entries is unknown, so trimming is left to
    // mergeLoaded, which the flag reminds.
    if (!isLoaded())
        m_visitedBeforeLoad = true;
    else
        trimIfNeeded(url);
    scheduleSave();
}

// Drops up to trimCount entries at once, so that the sort is not repeated for every new page. With
// a limit of 10 and a trimCount of 3, say, the eleventh page brings the store down to 8, and the
// third new page after that trims again.
void History::trimIfNeeded(const std::string& keep)
{
    if (m_contents.slots.size() <= entryLimit)
        return;
    // Slot positions are about to change, and the last search remembers its matches by position;
    // the new revision keeps search from using them again.
    ++m_revision;
    // The least recently visited go first; the page just visited always stays, even when
    // the clock gave many entries the same time.
    std::vector<size_t> order(m_contents.slots.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_contents.slots[a].entry.last < m_contents.slots[b].entry.last; });
    std::vector<bool> drop(m_contents.slots.size(), false);
    size_t dropped = 0;
    for (size_t i : order) {
        if (dropped == trimCount)
            break;
        if (m_contents.slots[i].key() == keep)
            continue;
        drop[i] = true;
        ++dropped;
    }
    std::vector<Slot> kept;
    kept.reserve(m_contents.slots.size() - dropped);
    // The kept slots stay in their old order, which search falls back on for equal scores.
    for (size_t i = 0; i < m_contents.slots.size(); ++i) {
        if (!drop[i])
            kept.push_back(std::move(m_contents.slots[i]));
    }
    m_contents.slots = std::move(kept);
    m_contents.reindex();
    // What the dropped entries held is of no more use.
    m_contents.compactFolded();
}

// Joins the file's contents with what happened while it was being read. After an early clear the
// loaded entries are ignored and only the visits made since remain. Otherwise a page with 5 visits
// in the file and 2 early ones ends with 7, the later of the two dates, and the early title if
// there is one.
void History::mergeLoaded(Contents loaded)
{
    ++m_revision;
    if (!m_clearedBeforeLoad) {
        // Usually nothing was visited yet and the read store simply takes over; visits
        // made while the file was read are laid over it, both halves counting.
        for (auto& early : m_contents.slots) {
            Slot* found = loaded.find(early.key());
            if (!found) {
                // The key may be a view of the entry's own address, so it is copied before the
                // entry is moved.
                std::string key(early.key());
                loaded.add(std::move(key), std::move(early.entry));
                continue;
            }
            Slot& slot = *found;
            slot.entry.visits += early.entry.visits;
            slot.entry.last = std::max(slot.entry.last, early.entry.last);
            if (!early.entry.title.empty())
                loaded.setTitle(slot, early.entry.title);
        }
        m_contents = std::move(loaded);
    }
    if (m_visitedBeforeLoad)
        trimIfNeeded({});
    // save() puts itself off while the store is not loaded, so the store is marked ready before
    // the waiting save is made.
    m_readiness.markReady();
    // The save asked for while the file was being read can write the whole store now.
    if (m_saveWhenLoaded) {
        m_saveWhenLoaded = false;
        save();
    }
}

// Scores the entries and returns copies of the best ones, at most `limit`. The matches are
// remembered for the next call: going from "git" to "github" scores only those again, while going
// back to "git", or any change of m_revision, scores the whole store. A query without words leaves
// the remembered search as it was.
std::vector<History::Entry> History::search(std::string_view query, size_t limit) const
{
    auto words = historyQueryWords(query);
    if (words.empty() || limit == 0)
        return {};
    Date now = m_time.now();
    // Every word of the last query inside a word of this one: only what it matched can
    // match now.
    bool narrower = m_lastSearch.revision == m_revision && !m_lastSearch.words.empty() && std::ranges::all_of(m_lastSearch.words, [&](const std::string& old) {
        return std::ranges::any_of(words, [&](const HistoryQueryWord& w) { return w.word.find(old) != std::string::npos; });
    });
    std::vector<size_t> matched;
    std::vector<std::pair<double, size_t>> hits;
    auto score = [&](size_t i) {
        const Slot& slot = m_contents.slots[i];
        double s = historyScoreFolded(words, m_contents.foldedTitle(slot), m_contents.foldedURL(slot), slot.entry.visits,
                                      slot.entry.last, now);
        // Every match is remembered, not just the ones returned: an entry cut off by the limit now
        // may be among the best for a narrower query.
        if (s > 0) {
            hits.emplace_back(s, i);
            matched.push_back(i);
        }
    };
    if (narrower) {
        for (size_t i : m_lastSearch.matched)
            score(i);
    } else {
        for (size_t i = 0; i < m_contents.slots.size(); ++i)
            score(i);
    }
    // The remembered search is replaced only now, since the scoring above still reads its old
    // words and matches.
    m_lastSearch.words.clear();
    for (const auto& w : words)
        m_lastSearch.words.push_back(w.word);
    m_lastSearch.matched = std::move(matched);
    m_lastSearch.revision = m_revision;
    // Highest score first; equal scores keep the store's order, as a stable sort would.
    size_t count = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(count), hits.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::vector<Entry> results;
    results.reserve(count);
    for (size_t i = 0; i < count; ++i)
        results.push_back(m_contents.slots[hits[i].second].entry);
    return results;
}

void History::clear()
{
    ++m_revision;
    m_contents.clear();
    // The file may already be in the reader's hands; without this flag mergeLoaded would bring the
    // cleared entries back.
    if (!isLoaded())
        m_clearedBeforeLoad = true;
    m_file.remove();
}

// The same clearing, but the file's removal is also given an encoded empty store, and `done` is
// passed along to learn the outcome.
void History::clear(std::function<void(std::optional<Error>)> done)
{
    ++m_revision;
    m_contents.clear();
    if (!isLoaded())
        m_clearedBeforeLoad = true;
    m_file.removeOrEmpty(encodeFile({}), std::move(done));
}

void History::scheduleSave()
{
    m_saveTimer = m_time.after(saveDelay, [this] { save(); });
}

void History::save()
{
    if (!isLoaded()) {
        // Writing now would replace the file with only the visits made since start.
        m_saveWhenLoaded = true;
        return;
    }
    // The write gets a copy of the entries, so visits recorded before it is encoded do not alter
    // what it writes.
    Stored snapshot;
    snapshot.reserve(m_contents.slots.size());
    for (const auto& slot : m_contents.slots)
        snapshot.emplace_back(std::string(slot.key()), slot.entry);
    m_file.write([snapshot = std::move(snapshot)] { return encodeFile(snapshot); });
}

void History::flush()
{
    if (m_saveTimer.pending() || m_saveWhenLoaded) {
        m_saveTimer.cancel();
        // Loading has to be finished first: save() on a store not yet loaded would only set its
        // flag and write nothing.
        if (!isLoaded())
            finishLoading();
        save();
    }
    m_file.drain();
}

// A save can be waiting in two ways, on the timer or for the load to finish, and both are called
// off. A write already handed to m_file is not affected.
void History::cancelPendingSave()
{
    m_saveTimer.cancel();
    m_saveWhenLoaded = false;
}

// Null for an address not in the history. The pointer leads into the store itself, so it must not
// be kept across a visit, a clear or the end of loading.
const History::Entry* History::entry(const std::string& url) const
{
    const Slot* found = m_contents.find(url);
    return found ? &found->entry : nullptr;
}

std::vector<History::Entry> History::entries() const
{
    std::vector<Entry> all;
    all.reserve(m_contents.slots.size());
    for (const auto& slot : m_contents.slots)
        all.push_back(slot.entry);
    return all;
}

// Walks the store in place, without the copy entries() makes, so `visit` must not change the
// history.
void History::forEachEntry(const std::function<void(const Entry&)>& visit) const
{
    for (const auto& slot : m_contents.slots)
        visit(slot.entry);
}

std::vector<std::string> History::mostVisitedURLs(size_t limit) const
{
    std::vector<const Slot*> slots;
    slots.reserve(m_contents.slots.size());
    for (const auto& slot : m_contents.slots)
        slots.push_back(&slot);
    size_t count = std::min(limit, slots.size());
    auto byVisits = [](const Slot* a, const Slot* b) { return a->entry.visits > b->entry.visits; };
    // Only the first `count` pointers are put in order. Pages with the same number of visits come
    // in no particular order.
    std::partial_sort(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(count), slots.end(), byVisits);
    std::vector<std::string> urls;
    urls.reserve(count);
    for (size_t i = 0; i < count; ++i)
        urls.push_back(slots[i]->entry.url);
    return urls;
}

std::vector<History::Entry> History::recentEntries(size_t limit) const
{
    std::vector<const Slot*> slots;
    slots.reserve(m_contents.slots.size());
    for (const auto& slot : m_contents.slots)
        slots.push_back(&slot);
    size_t count = std::min(limit, slots.size());
    auto byDate = [](const Slot* a, const Slot* b) { return a->entry.last > b->entry.last; };
    auto cut = slots.begin() + static_cast<std::ptrdiff_t>(count);
    // Gathers the latest `count` entries in front of the cut, so that the sort has only those to
    // order: 10 out of 1,000, say. When the limit covers the whole store the cut is the end, and
    // this step does nothing.
    std::nth_element(slots.begin(), cut, slots.end(), byDate);
    std::sort(slots.begin(), cut, byDate);
    std::vector<Entry> recent;
    recent.reserve(count);
    for (size_t i = 0; i < count; ++i)
        recent.push_back(slots[i]->entry);
    return recent;
}

} // namespace vimek
