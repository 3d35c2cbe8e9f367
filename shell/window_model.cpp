/*
 * Gives the main window's controls their tooltips, captions, rectangles, text colours and
 * visibility, starting from shared defaults and then overriding single indices.
 */
#include "shell/window_model.h"

namespace morvel {

// The window as designed, before the first layout.
WindowModel::WindowModel() {
  // Slots with an empty tip show none, and index 15 repeats index 6's tip; both also get the same
  // 3 x 40 rect below.
  const char* npc_tips[16] = {"最小化", "最大化", "关闭", "精简模式", "置顶", "菜单", "关闭侧栏", "",
                              "", "", "", "", "", "", "", "关闭侧栏"};
  // Every title button first gets 24 x 24, so the overriding lines below must come after this loop
  // or their sizes would be overwritten.
  for (int i = 0; i < 16; ++i) {
    npc[i].tooltip = npc_tips[i];
    npc[i].rect = {0, 0, 24, 24};
  }
  for (int i : {7, 11, 12}) npc[i].rect = {0, 4, 60, 21};
  for (int i : {8, 9, 13, 14}) npc[i].rect = {0, 0, 100, 37};
  npc[6].rect = npc[15].rect = {0, 0, 3, 40};
  npc[10].rect = {0, 0, 202, 28};

  const char* but_tips[8] = {"播放", "停止", "静音", "全屏", "打开文件", "上一集", "侧栏", "下一集"};
  // All eight transport buttons share one rect, and only bo_but[0] is then enlarged to 58 x 43 at
  // x 20.
  for (int i = 0; i < 8; ++i) {
    bo_but[i].tooltip = but_tips[i];
    bo_but[i].rect = {0, 11, 25, 25};
  }
  bo_but[0].rect = {20, 0, 58, 43};

  Imi.rect = {12, 3, 32, 32};
  ni_name.rect = {50, 13, 80, 12};
  ni_name.caption = "Morvel 1.0";
  P1.visible = false;
  bo_tip.rect = {2, 2, 40, 12};
  bo_tip.text_color = 0x000000;  // dark text on the light tooltip box
  jbi.rect = {0, 2, 16, 16};
  jbi.visible = false;
  ni_bo1.rect = {13, 5, 80, 12};
  ni_bo1.visible = false;

  zz.visible = tv.visible = ying.visible = false;
  wait.visible = true;
  Pic1.visible = false;
  jia.rect = {0, 0, 180, 50};
  Pic2.visible = false;
  ggx.rect = gtv.rect = {0, 0, 18, 18};
  gtv.visible = false;
  qk.rect = {0, 6, 70, 12};
  qk.caption = "∴ 管理任务";
  qk.text_color = 0x5A5A5A;
  Pic4.visible = Pic5.visible = false;

  bo_ad.visible = true;
  adp.rect = {0, 0, 200, 80};
  bo_pad.rect = {0, 0, 468, 60};
  bo_pad.visible = false;
  ad_huan.rect = {0, 0, 450, 260};
  ad_huan.visible = false;
  next_s.rect = {0, 0, 200, 12};
  next_s.caption = "正准备播放下一集，请稍后...";
  next_s.visible = false;
  Qvodx.visible = false;

  // The rects with width 0 here (bo_zt, bo_name, gunt, gunt2, huan, bo_y, bo_foot) only set an
  // offset and a height.
  bo_zt.rect = {0, 0, 0, 22};
  zhun.rect = {13, 3, 120, 12};
  zhun.caption = "准备就绪";
  times.rect = {0, 3, 90, 12};
  times.caption = "00:00 /00:00";
  bo_name.rect = {0, 3, 0, 12};
  gunt.rect = {0, 0, 0, 7};
  gunt1.rect = {0, 0, 10, 7};
  gunt2.rect = {0, 0, 0, 7};
  huan.rect = {0, 0, 0, 7};
  yin.rect = {0, 11, 80, 24};
  bo_v.rect = {0, 6, 10, 10};
  bo_y.rect = {0, 11, 0, 2};

  bo_foot.rect = {2, 0, 0, 43};
  La0.rect = {470, 18, 300, 12};
  La0.text_color = 0xFF8000;
  La0.visible = false;
}

}  // namespace morvel
