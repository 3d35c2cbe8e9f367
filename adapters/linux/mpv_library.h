#pragma once
#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

namespace morvel {

// The libmpv functions the player uses, resolved from the library loaded at
// run time: the program is not linked against libmpv, so that a machine
// without it gets the engine question at start-up instead of a loader error.
struct MpvApi {
  decltype(&::mpv_create) create;
  decltype(&::mpv_initialize) initialize;
  decltype(&::mpv_terminate_destroy) terminate_destroy;
  decltype(&::mpv_set_option_string) set_option_string;
  decltype(&::mpv_set_property) set_property;
  decltype(&::mpv_set_property_string) set_property_string;
  decltype(&::mpv_get_property) get_property;
  decltype(&::mpv_get_property_async) get_property_async;
  decltype(&::mpv_command) command;
  decltype(&::mpv_command_ret) command_ret;
  decltype(&::mpv_command_async) command_async;
  decltype(&::mpv_set_property_async) set_property_async;
  decltype(&::mpv_free_node_contents) free_node_contents;
  decltype(&::mpv_observe_property) observe_property;
  decltype(&::mpv_request_log_messages) request_log_messages;
  decltype(&::mpv_wait_event) wait_event;
  decltype(&::mpv_set_wakeup_callback) set_wakeup_callback;
  decltype(&::mpv_stream_cb_add_ro) stream_cb_add_ro;
  decltype(&::mpv_render_context_create) render_context_create;
  decltype(&::mpv_render_context_set_update_callback) render_context_set_update_callback;
  decltype(&::mpv_render_context_update) render_context_update;
  decltype(&::mpv_render_context_render) render_context_render;
  decltype(&::mpv_render_context_free) render_context_free;
};

// The table, or null when libmpv cannot be loaded or lacks one of them.
const MpvApi* mpv_api();

}  // namespace morvel
