#include "applications/chat/zq_chat_texts.h"

#include "core/translations/text_area_listing_begin.inc"
#include "applications/chat/zq_chat_texts.inc"
#include "core/translations/text_area_listing_end.inc"
