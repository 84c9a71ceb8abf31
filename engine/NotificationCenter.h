#pragma once
// PLACEHOLDER until the notification center lands.
namespace engine {
class NotificationCenter {};
}  // namespace engine
