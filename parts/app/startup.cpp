#include "parts/app/startup.h"

#include <sys/stat.h>

#include "parts/app/config_file.h"
#include "parts/app/machine_id.h"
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
  // (the page then says so; an old page would show records that are gone),
  // or when the list changed after the page was made (a list readable again
  // since a page said it could not be read: its permissions changed).
  for (const char* list : {kNetList, kLocalList}) {
    const std::string list_path = join_path(ctx.app_folder, list);
    const std::string page_path = join_path(ctx.app_folder, page_name_of(list));
    const bool readable = read_stored_lines_while(list_path, [](std::string&&) { return false; });
    struct stat list_st {}, page_st {};
    const bool page_older = stat(list_path.c_str(), &list_st) == 0 &&
                            stat(page_path.c_str(), &page_st) == 0 &&
                            (list_st.st_ctim.tv_sec > page_st.st_mtim.tv_sec ||
                             (list_st.st_ctim.tv_sec == page_st.st_mtim.tv_sec &&
                              list_st.st_ctim.tv_nsec > page_st.st_mtim.tv_nsec));
    if (!readable || !file_exists(page_path) || page_older) ctx.pages.list_page(list);
  }
  return StartupOutcome::ShowWindow;
}

}  // namespace morvel
