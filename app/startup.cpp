#include "app/startup.h"

#include "app/config_file.h"
#include "app/machine_id.h"
#include "common/paths.h"
#include "common/text_file.h"

namespace morvel {

StartupOutcome run_startup(StartupContext& ctx) {
  if (!ctx.engine.available()) {
    if (ctx.dialogs.ask_yes_no(
            "程序检测到您的电脑未安装快播(Qvod)播放器，是否要下载Qvod播放器？", "提示：")) {
      ctx.shell.open_uri(kEngineDownloadPage);
    }
    return StartupOutcome::Exit;
  }

  // A run killed during a write leaves its temporary file beside the file.
  remove_stale_temp_files(ctx.app_folder, {kConfigFileName, kNetList, kLocalList,
                                           page_name_of(kNetList), page_name_of(kLocalList),
                                           kDeleteIconName});

  const std::string config = join_path(ctx.app_folder, kConfigFileName);
  const auto make_id = [&] { return make_machine_id(ctx.adapters, ctx.clock); };
  if (!file_exists(config) || config_set_aside_damaged(config)) config_first_run(config, make_id);
  config_repair(config, make_id);

  for (const char* list : {kNetList, kLocalList}) ctx.lists.ensure_list(list);
  // A page is made when it is missing, or again when its list cannot be read
  // (the page then says so; an old page would show records that are gone).
  for (const char* list : {kNetList, kLocalList}) {
    const bool readable = read_stored_lines_while(join_path(ctx.app_folder, list),
                                                  [](std::string&&) { return false; });
    if (!readable || !file_exists(join_path(ctx.app_folder, page_name_of(list)))) {
      ctx.pages.list_page(list);
    }
  }
  return StartupOutcome::ShowWindow;
}

}  // namespace morvel
