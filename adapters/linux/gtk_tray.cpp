#include "adapters/linux/gtk_tray.h"

#include <gtk/gtk.h>
#include <libnotify/notify.h>

#include "common/utf.h"
namespace morvel {

// GtkStatusIcon is deprecated, yet it is GTK 3's only way to an icon in the
// trays that still exist (XEmbed); desktops without one report it unembedded.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

GtkTray::GtkTray(std::string icon_name) : icon_name_(std::move(icon_name)) {
  if (!notify_is_initted()) notify_init("Morvel");
}

GtkTray::~GtkTray() { remove(); }

void GtkTray::add(const std::string& tooltip) {
  if (icon_) return;
  icon_ = gtk_status_icon_new_from_icon_name(icon_name_.c_str());
  gtk_status_icon_set_tooltip_text(icon_, valid_utf8(tooltip).c_str());
  gtk_status_icon_set_title(icon_, valid_utf8(tooltip).c_str());
  g_signal_connect(icon_, "activate", G_CALLBACK(&GtkTray::activated), this);
  g_signal_connect(icon_, "popup-menu", G_CALLBACK(&GtkTray::popup), this);
  gtk_status_icon_set_visible(icon_, TRUE);
}

void GtkTray::remove() {
  if (!icon_) return;
  g_signal_handlers_disconnect_by_data(icon_, this);
  gtk_status_icon_set_visible(icon_, FALSE);
  g_object_unref(icon_);
  icon_ = nullptr;
}

void GtkTray::set_tip(const std::string& tooltip) {
  if (icon_) gtk_status_icon_set_tooltip_text(icon_, valid_utf8(tooltip).c_str());
}

void GtkTray::balloon(const std::string& title, const std::string& text) {
  NotifyNotification* note =
      notify_notification_new(valid_utf8(title).c_str(), valid_utf8(text).c_str(),
                              icon_name_.c_str());
  GError* error = nullptr;
  // No notification service: the message is dropped, as a balloon of a
  // hidden tray would be.
  notify_notification_show(note, &error);
  if (error) g_error_free(error);
  g_object_unref(note);
}

bool GtkTray::available() const { return icon_ && gtk_status_icon_is_embedded(icon_); }

void GtkTray::activated(GtkStatusIcon*, void* self) {
  auto* tray = static_cast<GtkTray*>(self);
  if (tray->left_) tray->left_();
}

void GtkTray::popup(GtkStatusIcon*, unsigned, unsigned, void* self) {
  auto* tray = static_cast<GtkTray*>(self);
  if (tray->right_) tray->right_();
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace morvel
