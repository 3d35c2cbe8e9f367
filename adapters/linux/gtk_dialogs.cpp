#include "adapters/linux/gtk_dialogs.h"

#include <gtkmm/box.h>
#include <gtkmm/dialog.h>
#include <gtkmm/filechooserdialog.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cctype>
#include <vector>

#include "common/text.h"
#include "common/utf.h"

namespace morvel {

namespace {

// File names here keep their letter case: "*.mp4" also finds "CLIP.MP4".
std::string any_case(const std::string& pattern) {
  std::string out;
  for (char c : pattern) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (lower != upper) {
      out += '[';
      out += lower;
      out += upper;
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

bool run_ending = false;
std::vector<Gtk::Dialog*> open_dialogs;   // innermost last

// A dialog's own loop, unless the run is ending: then (or when it ends while
// the dialog shows) the dialog's answer is "closed".
int run_unless_ending(Gtk::Dialog& dialog) {
  if (run_ending) return Gtk::RESPONSE_DELETE_EVENT;
  open_dialogs.push_back(&dialog);
  const int response = dialog.run();
  std::erase(open_dialogs, &dialog);
  return run_ending ? int(Gtk::RESPONSE_DELETE_EVENT) : response;
}

// The program's own message box: its Chinese button captions whatever the
// desktop's language, and the question icon on questions.
int run_message(Gtk::Window* parent, const std::string& text, const std::string& title,
                bool question) {
  Gtk::Dialog dialog(valid_utf8(title), true);
  if (parent) dialog.set_transient_for(*parent);
  dialog.set_position(Gtk::WIN_POS_CENTER);
  dialog.set_resizable(false);
  Gtk::Box row(Gtk::ORIENTATION_HORIZONTAL, 12);
  row.set_border_width(12);
  Gtk::Image icon;
  if (question) {
    icon.set_from_icon_name("dialog-question", Gtk::ICON_SIZE_DIALOG);
    row.pack_start(icon, false, false);
  }
  Gtk::Label label(valid_utf8(text));
  label.set_line_wrap(true);
  label.set_max_width_chars(50);
  label.set_xalign(0);
  row.pack_start(label, true, true);
  dialog.get_content_area()->pack_start(row, true, true);
  if (question) {
    dialog.add_button("是", Gtk::RESPONSE_YES);
    dialog.add_button("否", Gtk::RESPONSE_NO);
    dialog.set_default_response(Gtk::RESPONSE_YES);
  } else {
    dialog.add_button("确定", Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
  }
  dialog.show_all_children();
  return run_unless_ending(dialog);
}

}  // namespace

void GtkDialogs::end_all() {
  run_ending = true;
  // Each dialog's loop returns once control comes back to it, innermost first.
  for (Gtk::Dialog* dialog : open_dialogs) dialog->response(Gtk::RESPONSE_DELETE_EVENT);
}

void GtkDialogs::message(const std::string& text, const std::string& title) {
  run_message(parent_, text, title, false);
}

bool GtkDialogs::ask_yes_no(const std::string& text, const std::string& title) {
  return run_message(parent_, text, title, true) == Gtk::RESPONSE_YES;
}

std::string GtkDialogs::pick_open_file(const std::string& title, const std::string& filter) {
  Gtk::FileChooserDialog dialog(title, Gtk::FILE_CHOOSER_ACTION_OPEN);
  if (parent_) dialog.set_transient_for(*parent_);
  dialog.add_button("取消", Gtk::RESPONSE_CANCEL);
  dialog.add_button("打开", Gtk::RESPONSE_OK);
  // "name|pattern;pattern|name|pattern": pairs of a caption and its patterns.
  const auto parts = split(filter, "|");
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    auto f = Gtk::FileFilter::create();
    f->set_name(parts[i]);
    for (const auto& pattern : split(parts[i + 1], ";")) {
      f->add_pattern(pattern == "*.*" ? "*" : any_case(pattern));
    }
    dialog.add_filter(f);
  }
  if (run_unless_ending(dialog) != Gtk::RESPONSE_OK) return {};
  return dialog.get_filename();
}

std::string GtkDialogs::pick_folder(const std::string& initial, const std::string& title) {
  Gtk::FileChooserDialog dialog(title.empty() ? "请选择文件夹" : title,
                                Gtk::FILE_CHOOSER_ACTION_SELECT_FOLDER);
  if (parent_) dialog.set_transient_for(*parent_);
  dialog.add_button("取消", Gtk::RESPONSE_CANCEL);
  dialog.add_button("选择", Gtk::RESPONSE_OK);
  if (!initial.empty()) dialog.set_current_folder(initial);
  if (run_unless_ending(dialog) != Gtk::RESPONSE_OK) return {};
  return dialog.get_filename();
}

}  // namespace morvel
