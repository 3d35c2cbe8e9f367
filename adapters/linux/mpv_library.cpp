/*
 * Builds the table of libmpv entry points out of the library that mpv_library_handle() loads at
 * run time. Each name is looked up with dlsym and cast to the pointer type of its field. The whole
 * lookup runs once per process, and mpv_api() hands every caller the same result: a table with
 * every field set, or null.
 */
#include "adapters/linux/mpv_library.h"

#include <dlfcn.h>

#include "adapters/linux/mpv_engine_library.h"

namespace morvel {
namespace {

template <typename Fn>
bool resolve(void* library, const char* name, Fn& fn) {
  // The field is written even when the name is missing, so it holds null then.
  fn = reinterpret_cast<Fn>(dlsym(library, name));
  return fn != nullptr;
}

// The && chain stops at the first name the library lacks; later fields keep the zeroes of api{},
// but such a table is never returned.
bool resolve_all(void* library, MpvApi& api) {
  return resolve(library, "mpv_create", api.create) &&
         resolve(library, "mpv_initialize", api.initialize) &&
         resolve(library, "mpv_terminate_destroy", api.terminate_destroy) &&
         resolve(library, "mpv_set_option_string", api.set_option_string) &&
         resolve(library, "mpv_set_property", api.set_property) &&
         resolve(library, "mpv_set_property_string", api.set_property_string) &&
         resolve(library, "mpv_get_property", api.get_property) &&
         resolve(library, "mpv_get_property_async", api.get_property_async) &&
         resolve(library, "mpv_command", api.command) &&
         resolve(library, "mpv_command_ret", api.command_ret) &&
         resolve(library, "mpv_command_async", api.command_async) &&
         resolve(library, "mpv_set_property_async", api.set_property_async) &&
         resolve(library, "mpv_free_node_contents", api.free_node_contents) &&
         resolve(library, "mpv_observe_property", api.observe_property) &&
         resolve(library, "mpv_request_log_messages", api.request_log_messages) &&
         resolve(library, "mpv_wait_event", api.wait_event) &&
         resolve(library, "mpv_set_wakeup_callback", api.set_wakeup_callback) &&
         resolve(library, "mpv_stream_cb_add_ro", api.stream_cb_add_ro) &&
         resolve(library, "mpv_render_context_create", api.render_context_create) &&
         resolve(library, "mpv_render_context_set_update_callback",
                 api.render_context_set_update_callback) &&
         resolve(library, "mpv_render_context_update", api.render_context_update) &&
         resolve(library, "mpv_render_context_render", api.render_context_render) &&
         resolve(library, "mpv_render_context_free", api.render_context_free);
}

}  // namespace

const MpvApi* mpv_api() {
  // A function-local static is initialised once, even across threads, so a failed load is
  // remembered too: later calls return null without trying again.
  static const MpvApi* table = []() -> const MpvApi* {
    // Static so that the returned pointer outlives the lambda.
    static MpvApi api{};
    void* library = mpv_library_handle();
    if (!library || !resolve_all(library, api)) return nullptr;
    return &api;
  }();
  return table;
}

}  // namespace morvel
