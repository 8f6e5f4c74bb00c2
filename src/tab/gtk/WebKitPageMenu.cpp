#include "tab/gtk/WebKitPage.h"

#include "tab/gtk/WebKitPageInternal.h"

#include <webkit/webkit.h>

namespace vimek {

gboolean WebKitPage::Callbacks::contextMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult* hit, gpointer p)
{
    auto* page = static_cast<WebKitPage*>(p);
    if (!page->contextMenu)
        return FALSE;
    PageMenuFacts facts;
    std::vector<WebKitContextMenuItem*> items;
    for (GList* l = webkit_context_menu_get_items(menu); l; l = l->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(l->data);
        items.push_back(WEBKIT_CONTEXT_MENU_ITEM(g_object_ref(item)));
        if (webkit_context_menu_item_is_separator(item)) {
            facts.engineItems.push_back(EngineMenuItem::Separator);
            continue;
        }
        switch (webkit_context_menu_item_get_stock_action(item)) {
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK: facts.engineItems.push_back(EngineMenuItem::OpenLink); break;
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW: facts.engineItems.push_back(EngineMenuItem::OpenLinkInNewWindow); break;
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW: facts.engineItems.push_back(EngineMenuItem::OpenImageInNewWindow); break;
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
        case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
            facts.engineItems.push_back(EngineMenuItem::OpenOtherInNewWindow);
            break;
        case WEBKIT_CONTEXT_MENU_ACTION_COPY: facts.engineItems.push_back(EngineMenuItem::Copy); break;
        default: facts.engineItems.push_back(EngineMenuItem::Other); break;
        }
    }
    // The engine's own hit test says which link the pointer is on, in any frame.
    if (webkit_hit_test_result_context_is_link(hit))
        if (const char* link = webkit_hit_test_result_get_link_uri(hit); link && *link)
            facts.link = std::string(link);
    if (webkit_hit_test_result_context_is_image(hit))
        if (const char* image = webkit_hit_test_result_get_image_uri(hit); image && *image)
            facts.image = std::string(image);
    auto entries = page->contextMenu(facts);
    webkit_context_menu_remove_all(menu);
    int actions = 0;
    page->fillMenu(menu, entries, items, actions);
    for (auto* item : items)
        g_object_unref(item);
    return FALSE;
}

void WebKitPage::fillMenu(WebKitContextMenu* menu, const std::vector<PageMenuEntry>& entries,
    const std::vector<WebKitContextMenuItem*>& engineItems, int& actions)
{
    for (const auto& entry : entries) {
        switch (entry.kind) {
        case PageMenuEntry::Kind::Separator:
            webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
            break;
        case PageMenuEntry::Kind::Engine: {
            if (entry.engineIndex >= engineItems.size())
                break;
            WebKitContextMenuItem* item = engineItems[entry.engineIndex];
            if (!entry.title.empty())
                item = webkit_context_menu_item_new_from_stock_action_with_label(
                    webkit_context_menu_item_get_stock_action(item), entry.title.c_str());
            webkit_context_menu_append(menu, item);
            break;
        }
        case PageMenuEntry::Kind::Action: {
            // The engine puts every item's action into one group by its name, where a second
            // action of the same name would replace the first.
            std::string name = "vimek-page-menu-" + std::to_string(actions++);
            GSimpleAction* action = g_simple_action_new(name.c_str(), nullptr);
            // The menu may outlive the page; a chosen item then does nothing.
            struct Chosen {
                std::weak_ptr<int> alive;
                WebKitPage* page;
                PageMenuEntry entry;
            };
            g_signal_connect_data(action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer data) {
                auto* chosen = static_cast<Chosen*>(data);
                if (chosen->alive.lock())
                    chosen->page->contextMenuChosen.emit(chosen->entry);
            }), new Chosen{m_alive, this, entry}, [](gpointer data, GClosure*) { delete static_cast<Chosen*>(data); },
                GConnectFlags(0));
            webkit_context_menu_append(menu, webkit_context_menu_item_new_from_gaction(G_ACTION(action), entry.title.c_str(), nullptr));
            g_object_unref(action);
            break;
        }
        case PageMenuEntry::Kind::Submenu: {
            WebKitContextMenu* submenu = webkit_context_menu_new();
            fillMenu(submenu, entry.children, engineItems, actions);
            webkit_context_menu_append(menu, webkit_context_menu_item_new_with_submenu(entry.title.c_str(), submenu));
            break;
        }
        }
    }
}

} // namespace vimek
