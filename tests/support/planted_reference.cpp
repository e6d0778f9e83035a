// Keeps one extra reference on a cancellable of the runtime on purpose, so
// that the test programs' end check is proved to see it: leak detection
// counts such an object as reachable and says nothing. This program must
// end failing, with the object named.

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "engine/rpc/live_objects.h"

TEST(PlantedReference, AnExtraReferenceOnACancellableOfTheRuntime) {
  GCancellable* cancellable = engine::rpc::tracked(g_cancellable_new());
  g_object_ref(cancellable);  // never given back
  g_object_unref(cancellable);
  EXPECT_EQ(engine::rpc::liveTrackedObjects().at("GCancellable"), 1u);
}
