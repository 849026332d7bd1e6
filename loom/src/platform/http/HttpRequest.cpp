/*
 * Ties a request to whoever wants its response, either a target and selector pair or a callable.
 * Setting one clears the other, so deliver() has a single receiver to call, and with neither set
 * it does nothing.
 */
#include "loom/platform/HttpRequest.h"

#include "loom/platform/HttpResponse.h"

namespace loom {

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    m_target = target;
    m_selector = selector;
    m_callback = nullptr;
}

void HttpRequest::setResponseCallback(HttpResponseCallback callback) {
    m_target = nullptr;
    m_selector = nullptr;
    m_callback = std::move(callback);
}

void HttpRequest::deliver(HttpClient* client, HttpResponse* response) {
    if (m_target && m_selector) {
        // Held here too: the callback may clear the request's own reference to its target.
        RefPtr<Ref> target = m_target;
        (target.get()->*m_selector)(client, response);
    } else if (m_callback) {
        // Called through a copy, so the callback may replace the request's own without destroying
        // the one running.
        HttpResponseCallback callback = m_callback;
        callback(client, response);
    }
}

}  // namespace loom
