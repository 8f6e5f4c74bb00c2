/*
 * Implements GIO's action-group interface in a single GObject that offers the fixed names in
 * `actionNames`. Creation stores a runner and an opaque owner, and activating a known name calls
 * the runner with both. The runner pointer doubles as the enabled state: queries report the
 * actions enabled while it is set. Retiring clears it and tells watchers, after which activation
 * does nothing.
 */
#include "sidebar/gtk/TabRowActions.h"

#include <cstring>

namespace {

struct VimekTabRowActions {
    // Has to stay the first member: GObject casts the same pointer between this struct and its
    // parent type.
    GObject parent;
    vimek::TabRowActionRunner run;
    void* owner;
};

struct VimekTabRowActionsClass {
    GObjectClass parent;
};

// The closing null ends both the copy in `listActions` and the loop in `retireTabRowActions`. A
// name added here has to be added to `known` too, or queries and activation refuse it.
const char* const actionNames[] = {"close", "rename", nullptr};

bool known(const char* name)
{
    return name && (std::strcmp(name, "close") == 0 || std::strcmp(name, "rename") == 0);
}

void vimek_tab_row_actions_init_group(GActionGroupInterface* group);

G_DEFINE_TYPE_WITH_CODE(VimekTabRowActions, vimek_tab_row_actions, G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(G_TYPE_ACTION_GROUP, vimek_tab_row_actions_init_group))

VimekTabRowActions* actionsOf(GActionGroup* group)
{
    return G_TYPE_CHECK_INSTANCE_CAST(group, vimek_tab_row_actions_get_type(), VimekTabRowActions);
}

gchar** listActions(GActionGroup*)
{
    // The caller frees the list it gets, so it receives a deep copy; the cast only fits the
    // signature, as `g_strdupv` just reads.
    return g_strdupv(const_cast<gchar**>(actionNames));
}

gboolean queryAction(GActionGroup* group, const gchar* name, gboolean* enabled, const GVariantType** parameterType,
    const GVariantType** stateType, GVariant** stateHint, GVariant** state)
{
    if (!known(name))
        return FALSE;
    // A caller may pass null for the answers it doesn't want, so each pointer is tested before it
    // is written.
    if (enabled)
        *enabled = actionsOf(group)->run != nullptr;
    if (parameterType)
        *parameterType = nullptr;
    if (stateType)
        *stateType = nullptr;
    if (stateHint)
        *stateHint = nullptr;
    if (state)
        *state = nullptr;
    return TRUE;
}

void activateAction(GActionGroup* group, const gchar* name, GVariant* parameter)
{
    // A floating parameter is the caller's to hand over; these actions take none.
    if (parameter) {
        // Sinking then releasing frees a floating value, and leaves the count of one the caller
        // already owns as it was.
        g_variant_ref_sink(parameter);
        g_variant_unref(parameter);
    }
    VimekTabRowActions* self = actionsOf(group);
    if (self->run && known(name))
        self->run(self->owner, name);
}

void changeActionState(GActionGroup*, const gchar*, GVariant* value)
{
    // Neither action has a state.
    if (value) {
        g_variant_ref_sink(value);
        g_variant_unref(value);
    }
}

void vimek_tab_row_actions_init_group(GActionGroupInterface* group)
{
    group->list_actions = listActions;
    group->query_action = queryAction;
    group->activate_action = activateAction;
    group->change_action_state = changeActionState;
}

void vimek_tab_row_actions_class_init(VimekTabRowActionsClass*) {}

void vimek_tab_row_actions_init(VimekTabRowActions* self)
{
    self->run = nullptr;
    self->owner = nullptr;
}

} // namespace

namespace vimek {

GActionGroup* makeTabRowActions(TabRowActionRunner run, void* owner)
{
    auto* actions = static_cast<VimekTabRowActions*>(g_object_new(vimek_tab_row_actions_get_type(), nullptr));
    actions->run = run;
    actions->owner = owner;
    return G_ACTION_GROUP(actions);
}

void retireTabRowActions(GActionGroup* group)
{
    VimekTabRowActions* self = actionsOf(group);
    if (!self->run)
        return;
    // Cleared before the signals go out, so a watcher that queries from its handler already reads
    // the actions as disabled.
    self->run = nullptr;
    self->owner = nullptr;
    for (const char* const* name = actionNames; *name; ++name)
        g_action_group_action_enabled_changed(group, *name, FALSE);
}

} // namespace vimek
