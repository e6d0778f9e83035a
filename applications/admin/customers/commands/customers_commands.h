#pragma once

// The customers application's own commands, beside the frame's standard
// ones (frame/commands/admin_command.h). Each lives as long as the program.

namespace tavrix {

class AdminCommand;

namespace CustomersCommands {
// A new customer named by the record label, its e-mail domain made of it
// ("klant.nl"), of no customer, with the add definitions' rows.
const AdminCommand& add();
// A copy of the first selected customer without id, version and e-mail
// domain: a new customer's domain is typed anew.
const AdminCommand& duplicate();
// The selected customers (all without a selection), with the names of the
// definitions of every listed customer.
const AdminCommand& jsonExport();
}  // namespace CustomersCommands

}  // namespace tavrix
