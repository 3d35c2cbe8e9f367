#include "adapters/webkit/webkit_pane_factory.h"

#include <webkit2/webkit2.h>

namespace morvel {

namespace {

// The view every pane is related to. Its website policies (shared by the
// related views) let a page's video play with sound as soon as it loads:
// WebKit's default lets only silent media start by themselves, so a TV
// channel waited for a click on its play control.
WebKitWebView* make_anchor() {
  // Set before the first view starts the web process: the panes show local
  // lists and the built-in server's pages, read once; WebKit's memory and
  // page caches (sized for browsing) would only hold pages nobody goes back to.
  webkit_web_context_set_cache_model(webkit_web_context_get_default(),
                                     WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  WebKitWebsitePolicies* policies =
      webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "website-policies", policies, nullptr));
  g_object_unref(policies);
  return view;
}

void set_up(WebKitWebView* anchor) {
  WebKitSettings* settings = webkit_web_view_get_settings(anchor);
  webkit_settings_set_enable_javascript(settings, TRUE);
  // The list pages are UTF-8 without saying so.
  webkit_settings_set_default_charset(settings, "UTF-8");
  // Local pages read the files beside them.
  webkit_settings_set_allow_file_access_from_file_urls(settings, TRUE);
  // A chosen channel plays without a click.
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  // The pages are plain documents: composited layers cost the web process
  // tens of megabytes (more while the video plays) and bring nothing here.
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

WebKitWebView* new_anchor() {
  WebKitWebView* anchor = make_anchor();
  g_object_ref_sink(anchor);
  set_up(anchor);
  return anchor;
}

void drop(WebKitWebView* anchor) {
  gtk_widget_destroy(GTK_WIDGET(anchor));
  g_object_unref(anchor);
}

}  // namespace

WebKitPaneFactory::WebKitPaneFactory(ShellLauncher& shell)
    : shell_(shell), anchor_(new_anchor()) {}

WebKitPaneFactory::~WebKitPaneFactory() {
  drop(anchor_);
  for (WebKitWebView* anchor : old_anchors_) drop(anchor);
}

std::unique_ptr<WebKitPane> WebKitPaneFactory::create() {
  return std::make_unique<WebKitPane>(
      WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(anchor_)), shell_,
      [this, generation = generation_]() mutable {
        WebKitWebView* view = view_again(generation);
        generation = generation_;
        return view;
      });
}

WebKitWebView* WebKitPaneFactory::view_again(unsigned generation) {
  // Several panes of one anchor may fail together: the first replaces it.
  if (generation == generation_) {
    old_anchors_.push_back(anchor_);
    anchor_ = new_anchor();
    ++generation_;
  }
  return WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(anchor_));
}

}  // namespace morvel
