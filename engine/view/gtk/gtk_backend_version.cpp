namespace engine::view::gtk {

const char* backendName() { return "gtk3"; }

}  // namespace engine::view::gtk
