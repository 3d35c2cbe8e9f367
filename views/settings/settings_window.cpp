/*
 * Builds the settings window's widgets at fixed positions on a SettingsSurface: a title with close
 * mark, three tabs, three stacked pages and three buttons. owned_ keeps every widget alive. User
 * actions are forwarded to dialog_, and sync copies the dialog's model back into the widgets. The
 * syncing_ flag is raised during sync so that the signals its own updates fire are not reported to
 * the dialog as user edits. Tabs, pages and check boxes are kept in arrays indexed by the model's
 * page and box numbers, so sync can pair them directly.
 */
#include "views/settings/settings_window.h"

#include <gdkmm/general.h>
#include <glibmm/markup.h>
#include <gtkmm/image.h>

#include <cstdio>

#include "common/utf.h"
#include "views/shell/skin_frame.h"

namespace morvel {

namespace {

constexpr int kPanelX = 10;
constexpr int kPanelY = 64;
// 440 - 2·10 = 420 px wide.
constexpr int kPanelWidth = SettingsWindow::kWidth - 2 * kPanelX;
// 380 - 64 - 50 = 266 px high, leaving the bottom band for the buttons.
constexpr int kPanelHeight = SettingsWindow::kHeight - kPanelY - 50;
constexpr int kPanelColour = 0xF5F5F5;
// The tab row is exactly as wide as the page below it: three tabs 4 px
// apart, the last one taking the pixels the division leaves.
constexpr int kTabGap = 4;
// (420 - 8) / 3 = 137 px, with 1 px left over for the last tab.
constexpr int kTabWidth = (kPanelWidth - 2 * kTabGap) / 3;
constexpr int kTabHeight = 28;
// Tabs from left to right: the settings, the cache folder, the about page.
constexpr std::array<int, 3> kTabOrder = {1, 2, 0};

std::string colour_text(int rgb) {
  char text[8];
  // Eight chars hold "#", six hex digits and the terminator, and the mask keeps the value to six
  // digits; 0xD05000 gives "#D05000".
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
  return text;
}

// Only `text` is escaped: `extra` goes in as raw attributes and must begin with a space, as in "
// weight=\"bold\"".
std::string span(const std::string& text, int rgb, const std::string& extra = "") {
  return "<span foreground=\"" + colour_text(rgb) + "\"" + extra + ">" +
         Glib::Markup::escape_text(text) + "</span>";
}

}  // namespace

// The window's background: the skin frame around a light page panel. A press
// on it drags the window; the pointer over it is over a page's background.
class SettingsSurface : public Gtk::Fixed {
public:
  SettingsSurface(const ViewContext& context, std::function<void()> pointer_over)
      : context_(context), pointer_over_(std::move(pointer_over)) {
    // A Gtk::Fixed has no GDK window of its own by default; one is needed to receive the press and
    // motion events.
    set_has_window(true);
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::POINTER_MOTION_MASK);
  }

protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const int w = get_allocated_width();
    const int h = get_allocated_height();
    set_source_rgb(cr, 0x212121);
    cr->paint();
    if (auto frame = context_.images ? context_.images->strip(0) : Glib::RefPtr<Gdk::Pixbuf>()) {
      // The inside takes the frame's body colour, the band under its title.
      cr->save();
      // Scaling by w/10 and h/8 and offsetting the source by (35, 55) stretches the strip's 10×8
      // block at that spot over the whole window.
      cr->scale(w / 10.0, h / 8.0);
      Gdk::Cairo::set_source_pixbuf(cr, frame, -35, -55);
      cr->paint();
      cr->restore();
      paint_skin_frame(cr, frame, w, h, true);
    }
    // The light panel is painted after the frame, under every page.
    set_source_rgb(cr, kPanelColour);
    cr->rectangle(kPanelX, kPanelY, kPanelWidth, kPanelHeight);
    cr->fill();
    // Children are drawn last, so every widget sits on top of the background.
    return Gtk::Fixed::on_draw(cr);
  }

  bool on_button_press_event(GdkEventButton* e) override {
    // Only a single press of the left button starts a move; double-click events are skipped.
    if (e->button == 1 && e->type == GDK_BUTTON_PRESS) {
      if (auto* top = dynamic_cast<Gtk::Window*>(get_toplevel())) {
        top->begin_move_drag(1, static_cast<int>(e->x_root), static_cast<int>(e->y_root),
                             e->time);
      }
    }
    return true;
  }

  bool on_motion_notify_event(GdkEventMotion*) override {
    // Called on every motion; the constructor's callback forwards it to the dialog unless a sync
    // is running.
    pointer_over_();
    return true;
  }

private:
  const ViewContext& context_;
  std::function<void()> pointer_over_;
};

// A tab label d_z(i): its colours and caption, a press selects its page.
class SettingsTabLabel : public Gtk::DrawingArea {
public:
  explicit SettingsTabLabel(std::function<void()> click) : click_(std::move(click)) {
    add_events(Gdk::BUTTON_PRESS_MASK);
  }
  void show_tab(const SettingsTab& tab) {
    tab_ = tab;
    queue_draw();
  }

protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const int w = get_allocated_width();
    const int h = get_allocated_height();
    set_source_rgb(cr, tab_.background);
    cr->paint();
    auto layout = create_pango_layout(tab_.caption);
    int tw = 0, th = 0;
    layout->get_pixel_size(tw, th);
    set_source_rgb(cr, tab_.text_color);
    // Centres the caption, nudged 1 px lower.
    cr->move_to((w - tw) / 2.0, (h - th) / 2.0 + 1);
    layout->show_in_cairo_context(cr);
    return true;
  }
  bool on_button_press_event(GdkEventButton* e) override {
    // Any left press selects, double clicks included.
    if (e->button == 1) click_();
    return true;
  }

private:
  std::function<void()> click_;
  SettingsTab tab_;
};

SettingsWindow::SettingsWindow(Gtk::Window& owner, const ViewImages* images) {
  context_.images = images;
  // Makes painted controls such as the close mark report their mouse events to on_mouse.
  context_.sink = this;
  dialogs_.set_parent(this);
  set_title(kSettingsCaption);
  set_decorated(false);
  set_resizable(false);
  set_transient_for(owner);
  set_type_hint(Gdk::WINDOW_TYPE_HINT_DIALOG);
  set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
  set_size_request(kWidth, kHeight);
  if (images) {
    if (auto icon = images->picture("icon")) set_icon(icon);
  }
  // The surface comes first, since each build step puts widgets into it.
  surface_ = std::make_unique<SettingsSurface>(context_, [this] {
    if (dialog_ && !syncing_) dialog_->page_hover();
  });
  add(*surface_);
  build_title();
  build_tabs();
  // Pages exist before the page builders, which look them up in pages_.
  for (int i = 0; i < 3; ++i) add_page(i);
  build_about_page();
  build_settings_page();
  build_cache_page();
  build_buttons();
  // show_all skips widgets marked no_show_all, so the waiting label stays hidden until sync shows
  // it.
  surface_->show_all();
}

SettingsWindow::~SettingsWindow() = default;

Gtk::Label& SettingsWindow::add_label(Gtk::Fixed& parent, const std::string& markup, int x,
                                      int y) {
  auto label = std::make_unique<Gtk::Label>();
  label->set_markup(markup);
  // xalign 0 keeps a label left-aligned within its allocation.
  label->set_xalign(0);
  parent.put(*label, x, y);
  Gtk::Label& ref = *label;
  // owned_ keeps the label alive; the returned reference stays valid for the window's life.
  owned_.push_back(std::move(label));
  return ref;
}

Gtk::Fixed& SettingsWindow::add_page(int index) {
  auto page = std::make_unique<Gtk::Fixed>();
  page->set_name("pz" + std::to_string(index));
  page->set_size_request(kPanelWidth, kPanelHeight);
  // All pages share one spot; sync shows only the model's current page.
  surface_->put(*page, kPanelX, kPanelY);
  pages_[static_cast<std::size_t>(index)] = page.get();
  owned_.push_back(std::move(page));
  return *pages_[static_cast<std::size_t>(index)];
}

void SettingsWindow::build_title() {
  add_label(*surface_, span(kSettingsCaption, 0xFFFFFF, " weight=\"bold\""), 12, 7);
  // A 24×24 box 30 px from the right edge: left 410, top 3.
  guan_.rect = {kWidth - 30, 3, 24, 24};
  auto close = std::make_unique<PaintedControl>("guan", -1, &guan_, context_);
  close->set_name("guan");
  close->set_size_request(guan_.rect.width, guan_.rect.height);
  close->set_tooltip_text("关闭");
  surface_->put(*close, guan_.rect.left, guan_.rect.top);
  // Kept so sync can repaint the mark when its face changes.
  guan_widget_ = close.get();
  owned_.push_back(std::move(close));
}

void SettingsWindow::build_tabs() {
  for (std::size_t slot = 0; slot < kTabOrder.size(); ++slot) {
    // The slot gives the position, while the page index names the tab and keys tabs_. This lets
    // sync pair tabs_[i] with m.tabs[i].
    const int index = kTabOrder[slot];
    auto tab = std::make_unique<SettingsTabLabel>([this, index] {
      if (dialog_) dialog_->select_page(index);
    });
    tab->set_name("d_z" + std::to_string(index));
    // Slots 0, 1 and 2 start at 10, 151 and 292.
    const int left = kPanelX + static_cast<int>(slot) * (kTabWidth + kTabGap);
    const bool last = slot + 1 == kTabOrder.size();
    // The last tab is 10 + 420 - 292 = 138 px wide, so the row ends flush with the panel.
    tab->set_size_request(last ? kPanelX + kPanelWidth - left : kTabWidth, kTabHeight);
    // Top is 64 - 28 = 36, directly on the panel.
    surface_->put(*tab, left, kPanelY - kTabHeight);
    tabs_[static_cast<std::size_t>(index)] = tab.get();
    owned_.push_back(std::move(tab));
  }
}

void SettingsWindow::build_settings_page() {
  Gtk::Fixed& page = *pages_[SettingsModel::kSettingsPage];
  // Each group takes a 24 px heading, 24 px per box and 8 px after it.
  int y = 10;
  for (const SettingsGroup& group : kSettingsGroups) {
    add_label(page, "<b>" + Glib::Markup::escape_text(group.heading) + "</b>", 16, y);
    y += 24;
    for (int k = 0; k < group.count; ++k) {
      const int box = group.boxes[static_cast<std::size_t>(k)];
      auto check = std::make_unique<Gtk::CheckButton>(flag_caption(box));
      check->set_name("Check1_" + std::to_string(box));
      Gtk::CheckButton* raw = check.get();
      // The raw pointer stays valid because the check button lives in owned_ for as long as the
      // window.
      check->signal_toggled().connect([this, box, raw] {
        // Ignored during sync, so setting a box from the model does not come back as a user
        // toggle.
        if (dialog_ && !syncing_) dialog_->box_toggled(box, raw->get_active());
      });
      page.put(*check, 28, y);
      // Box numbers not in any group leave their slot null, and sync skips those.
      boxes_[static_cast<std::size_t>(box)] = raw;
      owned_.push_back(std::move(check));
      y += 24;
    }
    y += 8;
  }
}

void SettingsWindow::build_cache_page() {
  Gtk::Fixed& page = *pages_[SettingsModel::kCachePage];
  add_label(page, Glib::Markup::escape_text("缓存设置："), 16, 16);
  auto entry = std::make_unique<Gtk::Entry>();
  entry->set_name("Text1");
  entry->set_size_request(310, 30);
  // Enter in the folder field triggers the default button, which is OK.
  entry->set_activates_default(true);
  entry->signal_changed().connect([this] {
    // Edits made by sync are not reported; only the user's typing reaches folder_edited.
    if (dialog_ && !syncing_) dialog_->folder_edited(folder_->get_text());
  });
  page.put(*entry, 16, 42);
  folder_ = entry.get();
  owned_.push_back(std::move(entry));

  auto browse = std::make_unique<Gtk::Button>("浏览..");
  browse->set_name("Command1");
  browse->set_size_request(70, 30);
  browse->signal_clicked().connect([this] {
    if (dialog_) dialog_->browse_folder();
  });
  page.put(*browse, 334, 42);
  owned_.push_back(std::move(browse));

  add_label(page, span("观看过和下载的影片将存贮在此文件夹中", 0x666666), 16, 86);
  waiting_ = &add_label(page, span(kWaitText, 0xD05000), 16, 116);
  waiting_->set_name("dengdeng");
  // Hidden until sync shows it from m.dengdeng.
  waiting_->set_no_show_all(true);
}

void SettingsWindow::build_about_page() {
  Gtk::Fixed& page = *pages_[SettingsModel::kAboutPage];
  if (context_.images) {
    if (auto icon = context_.images->picture("icon")) {
      auto image = std::make_unique<Gtk::Image>(icon);
      page.put(*image, 16, 14);
      owned_.push_back(std::move(image));
    }
  }
  add_label(page, "<span size=\"x-large\" weight=\"bold\">Morvel</span>", 76, 26);
  add_label(page, Glib::Markup::escape_text("Morvel是一款以P2P技术为核心的播放软件。"), 16, 80);
  add_label(page, Glib::Markup::escape_text("软件以搜索引擎的方式整合了互联网上的媒体资"), 16, 110);
  add_label(page, Glib::Markup::escape_text("源。为用户提供方便、快捷的浏览体验。"), 16, 132);

  auto box = std::make_unique<Gtk::EventBox>();
  box->set_name("L1_0");
  // An invisible window lets the box catch events without painting over the page.
  box->set_visible_window(false);
  box->add_events(Gdk::POINTER_MOTION_MASK | Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK |
                  Gdk::BUTTON_PRESS_MASK);
  box->signal_enter_notify_event().connect([this](GdkEventCrossing*) {
    // Sets the pointer cursor on the settings window's own GDK window; the leave handler restores
    // the default.
    if (auto win = get_window()) win->set_cursor(Gdk::Cursor::create(get_display(), "pointer"));
    if (dialog_) dialog_->site_link_hover();
    // Returning false lets other crossing handlers still run.
    return false;
  });
  box->signal_leave_notify_event().connect([this](GdkEventCrossing*) {
    if (auto win = get_window()) win->set_cursor();
    return false;
  });
  box->signal_motion_notify_event().connect([this](GdkEventMotion*) {
    if (dialog_) dialog_->site_link_hover();
    return true;
  });
  box->signal_button_press_event().connect([this](GdkEventButton* e) {
    // A single left press follows the link; double clicks do not.
    if (dialog_ && e->button == 1 && e->type == GDK_BUTTON_PRESS) dialog_->site_link_clicked();
    return true;
  });
  auto label = std::make_unique<Gtk::Label>();
  box->add(*label);
  page.put(*box, 16, 170);
  link_ = label.get();
  owned_.push_back(std::move(label));
  owned_.push_back(std::move(box));
}

void SettingsWindow::build_buttons() {
  struct Def { const char* name; const char* caption; void (SettingsDialog::*click)(); };
  const Def defs[] = {{"cmdOK", "确定", &SettingsDialog::ok_clicked},
                      {"cmdCancel", "取消", &SettingsDialog::cancel_clicked},
                      {"cmdApply", "应用(_A)", &SettingsDialog::apply_clicked}};
  // 440 - 14 - 228 - 16 = 182, so the buttons sit at 182, 266 and 350 and end 14 px from the right
  // edge.
  int x = kWidth - 14 - 3 * 76 - 2 * 8;
  for (const Def& def : defs) {
    // The second argument makes "_A" a mnemonic.
    auto button = std::make_unique<Gtk::Button>(def.caption, true);
    button->set_name(def.name);
    button->set_size_request(76, 28);
    button->signal_clicked().connect([this, click = def.click] {
      // Each button calls its own member of the dialog through the stored member pointer.
      if (dialog_) (dialog_->*click)();
    });
    // The top is 380 - 40 = 340.
    surface_->put(*button, x, kHeight - 40);
    if (def.click == &SettingsDialog::ok_clicked) {
      button->set_can_default(true);
      // Making OK the default lets Enter in the folder field accept the dialog.
      set_default(*button);
    }
    owned_.push_back(std::move(button));
    x += 76 + 8;
  }
}

void SettingsWindow::attach(SettingsDialog& dialog) {
  dialog_ = &dialog;
  // Brings the widgets in line with the dialog's model right away.
  sync();
}

void SettingsWindow::sync() {
  if (!dialog_) return;
  const SettingsModel& m = dialog_->model();
  // Set around every widget update, so the toggled and changed signals these updates fire do not
  // reach the dialog.
  syncing_ = true;
  for (std::size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->show_tab(m.tabs[i]);
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->set_visible(static_cast<int>(i) == m.page);
  }
  for (std::size_t box = 0; box < boxes_.size(); ++box) {
    if (boxes_[box]) boxes_[box]->set_active(m.checks[box]);
  }
  // The engine's file names the folder: shown as valid text, stored only when edited.
  if (const std::string shown = valid_utf8(m.folder_text); folder_->get_text() != shown) {
    folder_->set_text(shown);
  }
  waiting_->set_visible(m.dengdeng);
  link_->set_markup(span(m.site_link.caption, m.site_link.text_color,
                         m.site_link.underline ? " underline=\"single\"" : ""));
  // Redraws only when the face actually changes.
  if (guan_.face != m.close_mark) {
    guan_.face = m.close_mark;
    guan_widget_->queue_draw();
  }
  syncing_ = false;
}

void SettingsWindow::on_mouse(const std::string& control, const MouseEvent& e) {
  if (!dialog_ || control != "guan") return;
  // Coordinates are relative to the mark, so inside means 0 to 23 on each axis.
  const bool inside = e.x >= 0 && e.y >= 0 && e.x < guan_.rect.width && e.y < guan_.rect.height;
  switch (e.type) {
    case MouseEvent::Enter:
    case MouseEvent::Move:
      dialog_->close_hover(inside);
      break;
    case MouseEvent::Leave:
      dialog_->close_hover(false);
      break;
    case MouseEvent::Release:
      // A release outside the mark, after dragging off it, does not close.
      if (e.button == 1 && inside) dialog_->close_clicked();
      break;
    default:
      break;
  }
}

bool SettingsWindow::on_delete_event(GdkEventAny*) {
  // A window-manager close acts as Cancel. Returning true keeps GTK from destroying the window, so
  // only the dialog's unload hook takes it down.
  if (dialog_) dialog_->cancel_clicked();
  return true;
}

bool SettingsWindow::on_key_press_event(GdkEventKey* event) {
  if (event->keyval == GDK_KEY_Escape && dialog_) {
    dialog_->cancel_clicked();
    return true;
  }
  // Other keys go to the default handler, so Enter still reaches the default button.
  return Gtk::Window::on_key_press_event(event);
}

}  // namespace morvel
