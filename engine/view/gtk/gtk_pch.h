// Precompiled for the GTK back end only.
#include <gtkmm.h>
