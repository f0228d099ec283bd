/*
 * Holds the one log that the probes share and publishes their members and execution orders to the
 * engine.
 */
#include "platform/Scene/Probe.h"

std::vector<std::string>& ProbeLog::Lines() {
    // Created on first use, so it is ready whenever a probe writes.
    static std::vector<std::string> lines;
    return lines;
}

PLATFORM_REGISTER_COMPONENT(Probe) {
    type.Field("Label", &Probe::Label);
    type.Method("Ping", &Probe::Ping);
    type.Method("Pong", &Probe::Pong);
    type.Method("Fail", &Probe::Fail);
    type.Method("KillSelf", &Probe::KillSelf);
}
PLATFORM_REGISTER_COMPONENT(EarlyProbe) { type.ExecutionOrder(-100); }
PLATFORM_REGISTER_COMPONENT(LateProbe) { type.ExecutionOrder(50); }
PLATFORM_REGISTER_COMPONENT(LateChildProbe) {}
