/*
 * Keeps three customer components, found by tag, in step with the records they are drawn from. A
 * state's initState() starts its ZQCustomerWatch, which calls onChange() once on its own and then
 * at notifications. onChange() takes the effective customer and a metadata definition to
 * ZQCustomerPicture, which decides what to do, and the outcome reaches build() through setState().
 * The title is settled within that call, while a picture needs an asynchronous fetch, so its state
 * numbers its requests. dispose() stops the watch before it disposes the guard that the callbacks
 * are bound to.
 */
#include "ui/scaffold/desktop/zq_customer_header.h"

#include <exception>

#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/scheduler.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_heading.h"
#include "ui/scaffold/desktop/zq_customer_picture.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// These registrations are constructed during static initialisation. Their lambdas ignore the
// second argument, so values handed to the factory have no effect on these components.
const ZQWidgetFactory::Registration kLogo("zq-selectable-customer-logo", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQSelectableCustomerPicture>(ZQSelectableCustomerPicture::Kind::logo, key);
});
const ZQWidgetFactory::Registration kBackground("zq-selectable-desktop-background", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQSelectableCustomerPicture>(ZQSelectableCustomerPicture::Kind::background, key);
});
const ZQWidgetFactory::Registration kTitle("zq-selectable-customer-title", [](const ev::KeyPtr& key, const ValueMapPtr&) {
  return std::make_shared<const ZQSelectableCustomerTitle>(key);
});

// Null when the store or the user model is not provided, or when the user has no customer id.
// Callers pass the result on as a raw pointer, and ZQCustomerPicture handles the null.
std::shared_ptr<TavrixCustomer> effectiveCustomer(const detail::ZQCustomerWatch& watch) {
  if (!watch.customers || !watch.user) return nullptr;
  const auto id = watch.user->customerId();
  return id ? watch.customers->findById(*id) : nullptr;
}

std::shared_ptr<TavrixMetadataDefinition> definition(const detail::ZQCustomerWatch& watch, const std::string& name) {
  return watch.definitions ? watch.definitions->findByName(name) : nullptr;
}

}  // namespace

std::unique_ptr<ev::StateBase> ZQSelectableCustomerPicture::createState() const {
  return std::make_unique<detail::ZQSelectableCustomerPictureState>();
}

std::unique_ptr<ev::StateBase> ZQSelectableCustomerTitle::createState() const {
  return std::make_unique<detail::ZQSelectableCustomerTitleState>();
}

namespace detail {

// Whatever the context does not provide stays null and is not listened to, so the users of these
// fields test them first.
void ZQCustomerWatch::start(ev::BuildContext& context, engine::async::LifetimeGuard& guard, std::function<void()> onChange) {
  client = context.maybeRead<Client>();
  customers = context.maybeRead<CustomersStore>();
  definitions = context.maybeRead<MetadataDefinitionsStore>();
  user = context.maybeRead<ZQUserInfoModel>();
  // One guarded callback serves the three listeners and the first run below.
  auto changed = guard.bind(onChange);
  if (customers) customersListening_.listen(customers, changed);
  if (definitions) definitionsListening_.listen(definitions, changed);
  if (user) userListening_.listen(user, changed);
  // Stores that are filled already may have nothing more to announce, so without this first run
  // the component could stay blank until some later change.
  engine::async::runLater(changed);
}

void ZQCustomerWatch::stop() {
  customersListening_.reset();
  definitionsListening_.reset();
  userListening_.reset();
}

// ---- Logo and background ----

void ZQSelectableCustomerPictureState::initState() { watch_.start(context(), guard_, [this] { onChange(); }); }

void ZQSelectableCustomerPictureState::dispose() {
  watch_.stop();
  guard_.dispose();
}

void ZQSelectableCustomerPictureState::clear() {
  setState([this] {
    picture_.reset();
    valid_ = false;
  });
}

// Turns one look-up into a kept, cleared or newly fetched picture. The field name serves twice: to
// find the definition and to read the customer record.
void ZQSelectableCustomerPictureState::onChange() {
  const std::string field = view().kind == ZQSelectableCustomerPicture::Kind::logo ? "customer_logo" : "customer_background";
  auto customer = effectiveCustomer(watch_);
  auto def = definition(watch_, field);
  const auto step = ZQCustomerPicture::lookup(customer.get(), def.get(), field);
  // This is the answer when there is no customer record, and the picture on screen stays. Past
  // this line customer is not null, which the fetch below relies on when it reads the id.
  if (step.kind == ZQCustomerPictureStep::Kind::unchanged) return;
  if (step.kind == ZQCustomerPictureStep::Kind::clear || !watch_.client) {
    clear();
    return;
  }
  // Only the answer to the latest look-up counts.
  const auto request = ++request_;
  // A failed fetch ends in the empty catchError, which leaves the present picture as it is.
  ZQCustomerPicture::fetch(*watch_.client, customer->id.value_or(0), step.fileId)
      .then(guard_.bind([this, request](const std::optional<ZQCustomerPicture::Picture>& picture) {
        // If a second fetch starts before the first has answered, request_ is 2 and the answer
        // that carries 1 is dropped, even when it arrives last.
        if (request != request_) return;
        // No link: no picture.
        if (!picture) {
          clear();
          return;
        }
        // The bytes go into a shared constant buffer that build() can hand to the image again and
        // again. Setting valid_ lifts the mark that an earlier unreadable picture left.
        setState([this, &picture] {
          picture_ = std::make_shared<const std::vector<unsigned char>>(picture->bytes.begin(), picture->bytes.end());
          svg_ = picture->svg;
          valid_ = true;
        });
      }))
      .catchError([](std::exception_ptr) {});
}

ev::ViewPtr ZQSelectableCustomerPictureState::build(ev::BuildContext&) {
  // valid_ starts out true, so before the first fetch it is the null picture_ that keeps this
  // empty.
  if (!shows()) return ev::Empty();
  const bool logo = view().kind == ZQSelectableCustomerPicture::Kind::logo;
  // A picture that cannot be read goes until the next look-up finds one.
  auto image = ev::Image({.bytes = picture_, .height = logo ? 42 : -1, .onError = guard_.bind([this] {
                            setState([this] { valid_ = false; });
                          })});
  if (!logo) {
    return ev::Center(ev::DecoratedBox({.shadow = ev::BoxShadow{.color = ev::Color::rgb(0x000000, 0.25), .blur = 8},
                                        .child = image}));
  }
  // A drawing in a box of 126 by 42, at its left and in the middle.
  if (svg_) {
    return ev::SizedBox({.width = 126, .height = 42, .child = ev::Align({.x = 0, .y = 0.5, .child = image})});
  }
  return ev::Padding({.padding = ev::EdgeInsets{.right = 20}, .child = ev::SizedBox({.height = 42, .child = image})});
}

// ---- Title ----

void ZQSelectableCustomerTitleState::initState() { watch_.start(context(), guard_, [this] { onChange(); }); }

void ZQSelectableCustomerTitleState::dispose() {
  watch_.stop();
  guard_.dispose();
}

// show_ goes back to true before the look-up, so a missing customer or definition shows the title
// instead of keeping an earlier false. The empty setState() in that branch still asks for the
// rebuild.
void ZQSelectableCustomerTitleState::onChange() {
  show_ = true;
  auto customer = effectiveCustomer(watch_);
  auto def = definition(watch_, "customer_display_title");
  if (auto show = ZQCustomerPicture::showTitle(customer.get(), def.get())) {
    setState([this, show] { show_ = *show; });
  } else {
    setState([] {});
  }
}

ev::ViewPtr ZQSelectableCustomerTitleState::build(ev::BuildContext&) {
  if (!show_ || !watch_.user) return ev::Empty();
  return ZQConsumer<ZQUserInfoModel>({.builder = [](ev::BuildContext&, ZQUserInfoModel& user) {
    // A user without a customer name gets "--" as the heading. The closure below takes its own
    // copy of the string.
    const std::string name = user.customerName().value_or("--");
    return ev::Padding({.padding = ev::EdgeInsets::symmetric(12, 8),
                        .child = material::ZQHeading::make({.text = [name] { return name; }})});
  }});
}

}  // namespace detail

}  // namespace tavrix
