/*
 * Holds the look of the panel as one CSS string and registers it under a name. Widgets reach the
 * rules through class names alone: ItemRow adds vimek-ai-step-dot, for instance, and MarkdownView
 * adds vimek-md-para. GTK says nothing when a class has no rule, so a name has to change in the
 * style and in the widget code together. Tints such as alpha(currentColor, 0.07) follow the text
 * colour in force, so one rule darkens a light panel slightly and lightens a dark one.
 */
#include "ai/panel/gtk/PanelStyle.h"

#include "ui/gtk/StyleSheets.h"

namespace vimek::gtk {

namespace {

// The assistant's accent is rgb(138, 107, 255).
constexpr const char* css = R"CSS(
.vimek-ai-panel { background-color: rgb(250, 250, 250); color: rgba(0, 0, 0, 0.88); border-radius: 12px;
  box-shadow: 0 0.5px 1.5px alpha(black, 0.08); }
.vimek-dark .vimek-ai-panel, .vimek-ai-panel.vimek-dark { background-color: rgb(36, 36, 36); color: rgba(255, 255, 255, 0.88); }
.vimek-ai-header { min-height: 40px; padding: 0 8px 0 14px; }
.vimek-ai-sparkle { color: rgb(138, 107, 255); }
.vimek-ai-title { font-size: 12.5pt; font-weight: 600; }
.vimek-ai-model { font-size: 11pt; opacity: 0.55; }
.vimek-ai-list { padding: 14px 16px; }
.vimek-ai-user { background-color: alpha(currentColor, 0.07); border-radius: 12px; padding: 7px 11px; }
.vimek-ai-quote { font-style: italic; opacity: 0.7; font-size: 11.5pt; }
.vimek-ai-note { opacity: 0.65; font-size: 11.5pt; }
.vimek-ai-followup { font-size: 11.5pt; padding: 2px 8px; }
.vimek-ai-composer { margin: 12px; padding: 11px 12px 9px 12px; border-radius: 16px;
  background-color: alpha(currentColor, 0.05); box-shadow: 0 3px 10px alpha(black, 0.06); }
.vimek-ai-composer entry { background: none; border: none; box-shadow: none; font-size: 13.5pt; }
.vimek-ai-footer { font-size: 10.5pt; opacity: 0.5; }
.vimek-ai-pitch { padding: 18px; }
.vimek-ai-pitch-title { font-family: serif; font-size: 24pt; font-weight: 500; }
.vimek-ai-pitch-lead { font-size: 12.5pt; opacity: 0.7; }
.vimek-ai-bullet-icon { color: rgb(138, 107, 255); }
.vimek-ai-accent { color: rgb(138, 107, 255); }
.vimek-ai-empty-heading { font-family: serif; font-size: 24pt; font-weight: 500; margin-top: 8px; }
.vimek-ai-empty-intro { font-size: 12.5pt; opacity: 0.7; }
/* The chips are drawn bare on the panel, so their text takes the panel's colour, not the
   desktop theme's button text (dark on a light desktop, even in a private window). */
.vimek-ai-suggestion, .vimek-ai-source, .vimek-ai-context-chip { color: inherit; }
.vimek-ai-suggestion { min-height: 29px; padding: 0 11px; border-radius: 999px; background-color: alpha(currentColor, 0.06);
  font-size: 12.5pt; }
.vimek-ai-source { min-height: 23px; padding: 0 9px 0 4px; border-radius: 999px; background-color: alpha(currentColor, 0.06);
  font-size: 11pt; }
.vimek-ai-source-number { min-width: 15px; min-height: 15px; border-radius: 999px; background-color: rgb(138, 107, 255);
  color: white; font-size: 9.5pt; font-weight: bold; }
.vimek-ai-context-chip { min-height: 22px; padding: 0 8px; border-radius: 999px; background-color: alpha(currentColor, 0.07);
  font-size: 11pt; }
.vimek-ai-chip-close { min-width: 14px; min-height: 14px; padding: 0; opacity: 0.6; }
.vimek-ai-quote-bar { background-color: rgb(138, 107, 255); }
.vimek-ai-quote-chip-text { font-size: 11.5pt; opacity: 0.7; }
.vimek-ai-pick { min-height: 26px; padding: 0 6px; }
.vimek-ai-pick-title { font-size: 12pt; }
.vimek-ai-pick-detail { font-size: 10.5pt; opacity: 0.5; }
.vimek-ai-mode { min-height: 22px; padding: 0 9px; border-radius: 999px; font-size: 11.5pt; font-weight: 500; opacity: 0.65; }
.vimek-ai-mode.vimek-selected { background-color: alpha(currentColor, 0.10); opacity: 1; }
.vimek-ai-send { min-width: 26px; min-height: 26px; padding: 0; border-radius: 999px; color: white;
  background-image: linear-gradient(135deg, rgb(79, 163, 255), rgb(138, 107, 255), rgb(242, 102, 176)); }
.vimek-ai-send:disabled { background-image: none; background-color: rgba(128, 128, 128, 0.25); }
.vimek-ai-step-dot { min-width: 5px; min-height: 5px; border-radius: 999px; background-color: rgb(138, 107, 255); margin-top: 6px; }
.vimek-ai-error { background-color: rgba(255, 149, 0, 0.09); border-radius: 10px; padding: 10px; }
.vimek-ai-error image { color: rgb(255, 149, 0); }
.vimek-ai-setup-note, .vimek-ai-setup-status { font-size: 11.5pt; opacity: 0.7; }
.vimek-ai-extra-headers { font-size: 12pt; }
.vimek-md-h1 { font-size: 16pt; font-weight: 600; margin-top: 3px; }
.vimek-md-h2 { font-size: 14.5pt; font-weight: 600; margin-top: 3px; }
.vimek-md-h3 { font-size: 13.5pt; font-weight: 600; margin-top: 3px; }
.vimek-md-para, .vimek-md-item { font-size: 13pt; }
.vimek-md-bullet { font-weight: bold; color: rgb(138, 107, 255); font-size: 12.5pt; }
.vimek-md-number { font-weight: 500; opacity: 0.7; font-size: 12.5pt; }
.vimek-md-quote { font-style: italic; opacity: 0.7; font-size: 12.5pt; padding-left: 9px;
  border-left: 2px solid rgba(138, 107, 255, 0.45); }
.vimek-md-code { border-radius: 9px; background-color: alpha(currentColor, 0.06); border: 1px solid alpha(currentColor, 0.08); }
.vimek-md-code-header { min-height: 26px; padding: 0 10px; background-color: alpha(currentColor, 0.04); }
.vimek-md-code-lang, .vimek-md-code-copy { font-size: 10.5pt; font-weight: 500; opacity: 0.7; }
.vimek-md-code-copy.vimek-copied { color: rgb(138, 107, 255); opacity: 1; }
.vimek-md-code-text { font-family: monospace; font-size: 11.5pt; padding: 10px; }
.vimek-md-table { border-radius: 9px; background-color: alpha(currentColor, 0.04); }
.vimek-md-table-grid { padding: 10px; }
.vimek-md-table-head { font-weight: 600; font-size: 12pt; }
.vimek-md-table-cell { font-size: 12pt; }
)CSS";

} // namespace

// Two selectors set the dark colours because the vimek-dark class may be on an ancestor or on the
// panel itself. The accent is written out in each rule that uses it, including the translucent
// border of quotes and the middle stop of the send button's gradient, so a new accent means
// changing them all. The raw string ends at the first closing parenthesis followed by CSS and a
// quotation mark, so no rule may contain that sequence.
void installPanelStyle()
{
    // GTK's application priority is 600, so this sheet is installed at 601. Where two sheets set
    // the same property on a widget, the higher priority wins whatever the selectors are, so these
    // rules override the theme and sheets at plain application priority. A user's own style sheet,
    // at 800, still overrides them.
    installStyleSheet("assistant panel", css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

} // namespace vimek::gtk
