/*
 * Wires the online extras into the shell. The constructor fills three shell hooks, and start()
 * arms a single server check. Its tick fetches the switch file, which decides the update offer,
 * the popup, the notices and the advertising slots. quit_recommendation sets quitting_, which
 * makes late fetch answers and the switch handler stop early; it may then block on the
 * recommendation window.
 */
#include "parts/services/online_services.h"

#include "ports/dialogs.h"
#include "parts/services/notice_file.h"
#include "parts/services/switch_file.h"
#include "parts/services/update_installer.h"
#include "contracts/commands.h"
#include "contracts/pane_state.h"

namespace morvel {

namespace {

constexpr int kServerCheckDelayMs = 6000;
constexpr int kNoticeScrollMs = 50;
constexpr const char* kTitle = "提示：";

}  // namespace

// Members are built in declaration order: deps_ first, then notice_scroll_timer_, then notices_,
// which takes a reference to that timer. Declaring notices_ above the timer would dereference a
// timer not yet made.
OnlineServices::OnlineServices(Deps deps)
    : deps_(std::move(deps)),
      notice_scroll_timer_(deps_.timers.create(kNoticeScrollMs, false)),
      notices_(deps_.ui, deps_.shell, *notice_scroll_timer_) {
  ShellHooks& hooks = deps_.hooks;
  hooks.update_check = [this] { check_for_update(); };
  hooks.quit_recommendation = [this] { quit_recommendation(); };
  hooks.notice_hover_reset = [this] { notice_hover_reset(); };
}

void OnlineServices::start() {
  // A second call returns here, so only one server check is ever armed.
  if (server_check_timer_) return;
  server_check_timer_ = deps_.timers.create(kServerCheckDelayMs, true);
  server_check_timer_->on_tick([this] { server_check_tick(); });
}

void OnlineServices::server_check_tick() {
  // Once per run, even when the server is slow to answer.
  if (server_check_timer_) server_check_timer_->set_enabled(false);
  switch_fetch_.start(deps_.inet, deps_.server + "lib/wen.txt",
                      [this](const std::string& text) { apply_switches(text); });
}

void OnlineServices::apply_switches(const std::string& text) {
  const auto switches = parse_switch_file(text);
  if (!switches) return;
  recommend_at_quit_ = switches->reco_on_exit == "1";
  latest_ver_ = switches->latest_ver;
  PaneState& slots = deps_.panes;
  // A slot already marked Failed stays failed; otherwise the switch turns it on.
  if (switches->pause_slot && slots.pause_ad_slot != AdSlot::Failed) slots.pause_ad_slot = AdSlot::Enabled;
  // When the user accepts the update the program is quitting, so the popup, the notices and the
  // second slot are skipped; a refusal carries on.
  if (newer_version(latest_ver_) && offer_update()) return;
  // The program may have been told to quit while the question was open.
  if (quitting_) return;
  if (switches->popup) load_popup();
  if (switches->notices) load_notices();
  if (switches->second_slot && slots.player_ad_slot != AdSlot::Failed) slots.player_ad_slot = AdSlot::Enabled;
}

void OnlineServices::check_for_update() {
  // latest_ver_ stays empty until the switch file has arrived, and newer_version("") is false, so
  // an early menu check reports the current version as the latest.
  if (newer_version(latest_ver_)) {
    offer_update();
  } else {
    deps_.dialogs.message("你现在使用的是最新版本，无需升级!", kTitle);
  }
}

bool OnlineServices::offer_update() {
  std::string question = "检测到最新版本 ";
  question.append(latest_ver_).append(" ,你需要现在升级吗？");
  if (!deps_.dialogs.ask_yes_no(question, kTitle)) return false;
  run_update_installer(deps_.app_folder, deps_.server, deps_.shell);
  recommend_at_quit_ = false;  // no recommendation after an update
  deps_.quit.quit();
  return true;
}

void OnlineServices::load_notices() {
  notice_fetch_.start(deps_.inet, deps_.server + "lib/gun.txt", [this](const std::string& text) {
    // The notices may arrive after quit began; they are dropped then.
    if (!quitting_) notices_.load(parse_notice_file(text));
  });
}

void OnlineServices::load_popup() {
  // At most one popup per run, and none without a window maker.
  if (popup_ || !deps_.make_window) return;
  auto window = deps_.make_window();
  if (!window) return;
  popup_ = std::make_unique<PopupWindow>(std::move(window), deps_.timers);
  popup_->load(deps_.inet, deps_.server);
}

void OnlineServices::quit_recommendation() {
  if (quitting_) return;
  quitting_ = true;
  switch_fetch_.cancel();
  notice_fetch_.cancel();
  if (server_check_timer_) server_check_timer_->set_enabled(false);
  notice_scroll_timer_->set_enabled(false);
  if (popup_) popup_->close();
  if (!recommend_at_quit_ || !deps_.make_window) return;
  // The main window is closed for good: nothing the run still does while the
  // recommendation shows may bring it back.
  deps_.window.hide_window();
  auto window = deps_.make_window();
  if (!window) return;
  recommendation_ = std::make_unique<RecommendationWindow>(std::move(window), deps_.timers);
  recommendation_->open(deps_.server);
  recommendation_->wait();
}

}  // namespace morvel
