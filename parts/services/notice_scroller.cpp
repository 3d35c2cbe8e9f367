#include "parts/services/notice_scroller.h"

#include <algorithm>

#include "parts/services/web_address.h"
#include "parts/shell/label_size.h"

namespace morvel {

namespace {

constexpr int kNoticeColour = 0xFF8000;
// A notice starts this far below its resting line and rises 2 px a tick.
constexpr int kRise = 12;
constexpr int kStep = 2;
// A lone notice stands here and does not scroll.
constexpr int kLoneLeft = 470;
constexpr int kLoneTop = 16;
// Tall enough for the underline below the text.
constexpr int kNoticeHeight = 14;

}  // namespace

NoticeScroller::NoticeScroller(WindowModel& ui, ShellLauncher& shell, Timer& scroll_timer)
    : ui_(ui), shell_(shell), scroll_timer_(scroll_timer) {
  scroll_timer_.on_tick([this] { scroll_tick(); });
}

void NoticeScroller::load(std::vector<Notice> notices) {
  if (notices.empty()) return;
  notices_ = std::move(notices);
  notice_hold_ = 5000;
  notice_top_ = ui_.foot_notice.rect.top;
  design_width_ = ui_.foot_notice.rect.width;
  notice_cur_ = 0;
  notice_ticks_ = 0;
  top_ = notice_top_ + kRise;
  if (notices_.size() == 1) {
    ui_.foot_notice.rect.left = kLoneLeft;
    top_ = kLoneTop;
  }
  // Several notices start out of sight; the first tick shows the first.
  ui_.foot_notice.visible = notices_.size() == 1;
  show_current();
  scroll_timer_.set_enabled(true);
}

void NoticeScroller::scroll_tick() {
  if (notices_.empty()) return;
  ui_.foot_notice.visible = true;
  if (top_ > notice_top_) top_ -= kStep;
  show_current();
  if (notices_.size() == 1) {
    scroll_timer_.set_enabled(false);
    return;
  }
  const int interval = std::max(scroll_timer_.interval(), 1);
  if (notice_hold_ / interval >= notice_ticks_) {
    ++notice_ticks_;
    return;
  }
  notice_ticks_ = 0;
  if (notice_hover_ == 1) return;   // the pointer holds it: count again
  ui_.foot_notice.visible = false;
  notice_cur_ = notice_cur_ == notice_last() ? 0 : notice_cur_ + 1;
  top_ = notice_top_ + kRise;
  show_current();
}

void NoticeScroller::show_current() {
  Control& label = ui_.foot_notice;
  label.caption = notices_[static_cast<std::size_t>(notice_cur_)].text;
  // As wide as its text, so only the text takes the pointer, but never over
  // the foot bar's buttons to its right.
  autosize(label);
  label.rect.width = std::min(label.rect.width, design_width_);
  label.rect.height = kNoticeHeight;
  label.rect.top = top_;
}

void NoticeScroller::hover_notice() {
  if (notices_.empty() || notice_hover_ == 2) return;
  ui_.foot_notice.underline = true;
  notice_hover_ = 1;
}

void NoticeScroller::click_notice() {
  if (notices_.empty()) return;
  const std::string& link = notices_[static_cast<std::size_t>(notice_cur_)].link;
  // "*" and "" mean no link; anything but a web address stays closed.
  if (is_web_address(link)) shell_.open_uri(link);
  ui_.foot_notice.underline = false;
  notice_hover_ = 2;
}

void NoticeScroller::hover_reset() {
  if (notices_.empty()) return;
  ui_.foot_notice.text_color = kNoticeColour;
  ui_.foot_notice.underline = false;
  notice_hover_ = 0;
}

}  // namespace morvel
