// The window's verbs that the backend's own files call, declared without SDL
// so the presenting benchmark can time them too.
#pragma once

namespace sdl {

bool open_video();            // creates the (hidden) window once; false: no display
void close_video();           // releases the window, its pixels and audio
bool screen_needs_present();  // the picture or the pointer changed since shown
void present();               // sends what changed of the screen and pointer now
void toggle_fullscreen();
void window_changed();  // resized, exposed: present everything again

}  // namespace sdl
