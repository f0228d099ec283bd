#include "Platform/Scene/MethodBinding.h"

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Runtime.h"

namespace Platform {

bool BindingBase::Accepts(const MethodInfo& method, std::type_index argument) {
    return method.call || (method.callWithArgument && method.argumentType == argument);
}

void BindingBase::AddEntry(Component& target, const std::string& method, std::type_index argument) {
    const MethodInfo* m = target.Type().FindMethod(method);
    if (!m) throw ArgumentError("The class " + target.Type().name + " publishes no method '" + method + "'.");
    if (!Accepts(*m, argument))
        throw ArgumentError("The method " + target.Type().name + "." + method +
                            " takes an argument this binding does not pass.");
    MyEntries.push_back({target.GetHandle(), m});
}

void BindingBase::InvokeAll(const void* argument, std::type_index type) const {
    // A handler may change this binding; the calls of this raise are fixed first.
    const std::vector<Entry> entries = MyEntries;
    // Between frames too, a scene swap a handler asks for waits, so that the
    // handler's own object outlives it.
    Runtime& runtime = Runtime::Get();
    Runtime::CodeRunning running(runtime);
    for (const Entry& entry : entries) {
        auto* target = dynamic_cast<Component*>(HandleTable::Resolve(entry.target));
        if (!target) continue;
        try {
            if (entry.method->callWithArgument && entry.method->argumentType == type)
                entry.method->callWithArgument(*target, argument);
            else
                entry.method->call(*target);
        } catch (...) {
            runtime.Report(*target, std::current_exception());
        }
    }
}

} // namespace Platform
