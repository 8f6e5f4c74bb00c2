#include "library/History.h"

#include "library/HistoryScore.h"
#include "library/TextFolding.h"
#include "platform/Paths.h"

#include <algorithm>
#include <memory>

namespace vimek {

History::History(std::filesystem::path file, TimeSource& time, StoreAlerts* alerts)
    : m_time(time)
    , m_file(std::move(file), "History", alerts)
{
    m_file.loadInBackground<Stored>(&History::decodeFile, [this](Stored loaded) { mergeLoaded(std::move(loaded)); });
}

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

Result<History::Stored> History::decodeFile(std::string_view text)
{
    json::Json document = json::Json::parse(text, nullptr, /*allow_exceptions=*/false);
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
    return document.dump(-1, ' ', false, json::Json::error_handler_t::replace);
}

void History::add(std::string key, Entry entry)
{
    Slot slot{key, std::move(entry), {}, {}};
    slot.foldedTitle = foldForSearch(slot.entry.title);
    slot.foldedURL = foldForSearch(historyDisplayForm(slot.entry.url));
    m_index.emplace(std::move(key), m_slots.size());
    m_slots.push_back(std::move(slot));
}

void History::setTitle(Slot& slot, const std::string& title)
{
    if (slot.entry.title == title)
        return;
    slot.entry.title = title;
    slot.foldedTitle = foldForSearch(title);
}

void History::recordVisit(const std::string& url, const std::string& title, WindowKind window)
{
    if (window == WindowKind::Private || !url.starts_with("http"))
        return;
    Date now = m_time.now();
    auto found = m_index.find(url);
    if (found == m_index.end()) {
        add(url, Entry{url, title, 1, now});
    } else {
        Slot& slot = m_slots[found->second];
        slot.entry.visits += 1;
        slot.entry.last = now;
        if (!title.empty())
            setTitle(slot, title);
    }
    if (!m_loaded)
        m_visitedBeforeLoad = true;
    else
        trimIfNeeded(url);
    scheduleSave();
}

void History::trimIfNeeded(const std::string& keep)
{
    if (m_slots.size() <= entryLimit)
        return;
    // The least recently visited go first; the page just visited always stays, even when
    // the clock gave many entries the same time.
    std::vector<size_t> order(m_slots.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_slots[a].entry.last < m_slots[b].entry.last; });
    std::vector<bool> drop(m_slots.size(), false);
    size_t dropped = 0;
    for (size_t i : order) {
        if (dropped == trimCount)
            break;
        if (m_slots[i].key == keep)
            continue;
        drop[i] = true;
        ++dropped;
    }
    std::vector<Slot> kept;
    kept.reserve(m_slots.size() - dropped);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (!drop[i])
            kept.push_back(std::move(m_slots[i]));
    }
    m_slots = std::move(kept);
    m_index.clear();
    for (size_t i = 0; i < m_slots.size(); ++i)
        m_index.emplace(m_slots[i].key, i);
}

void History::mergeLoaded(Stored loaded)
{
    if (!m_clearedBeforeLoad) {
        m_slots.reserve(m_slots.size() + loaded.size());
        m_index.reserve(m_slots.size() + loaded.size());
        for (auto& [key, entry] : loaded) {
            auto found = m_index.find(key);
            if (found == m_index.end()) {
                add(std::move(key), std::move(entry));
                continue;
            }
            // Visited while the file was still being read: both halves count.
            Slot& slot = m_slots[found->second];
            slot.entry.visits += entry.visits;
            slot.entry.last = std::max(slot.entry.last, entry.last);
            if (slot.entry.title.empty())
                setTitle(slot, entry.title);
        }
    }
    m_loaded = true;
    if (m_visitedBeforeLoad)
        trimIfNeeded({});
    if (m_saveWhenLoaded) {
        m_saveWhenLoaded = false;
        save();
    }
    m_loadedSignal.emit();
}

std::vector<History::Entry> History::search(std::string_view query, size_t limit) const
{
    auto words = historyQueryWords(query);
    if (words.empty() || limit == 0)
        return {};
    Date now = m_time.now();
    std::vector<std::pair<double, size_t>> hits;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        double score =
            historyScoreFolded(words, slot.foldedTitle, slot.foldedURL, slot.entry.visits, slot.entry.last, now);
        if (score > 0)
            hits.emplace_back(score, i);
    }
    // Highest score first; equal scores keep the store's order, as a stable sort would.
    size_t count = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(count), hits.end(),
                      [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::vector<Entry> results;
    results.reserve(count);
    for (size_t i = 0; i < count; ++i)
        results.push_back(m_slots[hits[i].second].entry);
    return results;
}

void History::clear()
{
    m_slots.clear();
    m_index.clear();
    if (!m_loaded)
        m_clearedBeforeLoad = true;
    m_file.remove();
}

void History::scheduleSave()
{
    m_saveTimer = m_time.after(saveDelay, [this] { save(); });
}

void History::save()
{
    if (!m_loaded) {
        // Writing now would replace the file with only the visits made since start.
        m_saveWhenLoaded = true;
        return;
    }
    Stored snapshot;
    snapshot.reserve(m_slots.size());
    for (const auto& slot : m_slots)
        snapshot.emplace_back(slot.key, slot.entry);
    m_file.write([snapshot = std::move(snapshot)] { return encodeFile(snapshot); });
}

void History::flush()
{
    if (m_saveTimer.pending() || m_saveWhenLoaded) {
        m_saveTimer.cancel();
        if (!m_loaded)
            finishLoading();
        save();
    }
    m_file.drain();
}

const History::Entry* History::entry(const std::string& url) const
{
    auto found = m_index.find(url);
    return found == m_index.end() ? nullptr : &m_slots[found->second].entry;
}

std::vector<History::Entry> History::entries() const
{
    std::vector<Entry> all;
    all.reserve(m_slots.size());
    for (const auto& slot : m_slots)
        all.push_back(slot.entry);
    return all;
}

} // namespace vimek
