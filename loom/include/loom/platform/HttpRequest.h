#pragma once
// One HTTP request: tag, URL, extra header lines, method and body, and whom to tell.
// Threading: build and send on the game thread; the client copies what the transfer needs,
// so the request may be changed or released after send().

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"
#include "loom/platform/HttpTransport.h"

namespace loom {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Ref::*)(HttpClient* client, HttpResponse* response);
using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };

    // Autoreleased, like every engine object.
    static HttpRequest* create();
    bool init() { return true; }

    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& getUrl() const { return m_url; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& getTag() const { return m_tag; }
    // Whole lines such as "Authorization:abc", sent as written. A line holding a line break
    // fails the request instead of smuggling in another header.
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    // The body of a POST.
    void setRequestData(const char* data, std::size_t length) { m_body.assign(data, data + length); }
    void setRequestData(std::string body) { m_body = std::move(body); }
    const std::string& getRequestData() const { return m_body; }

    // Limits of this request alone; what is not set here is the client's.
    void setTransferTimeout(std::chrono::milliseconds limit) { m_transferTimeout = limit; }
    const std::optional<std::chrono::milliseconds>& getTransferTimeout() const { return m_transferTimeout; }
    void setStallLimit(HttpStallLimit limit) { m_stallLimit = limit; }
    const std::optional<HttpStallLimit>& getStallLimit() const { return m_stallLimit; }
    // A bigger answer fails the request as soon as it shows; zero (the default) takes any size.
    void setMaxResponseSize(std::size_t bytes) { m_maxResponseBytes = bytes; }
    std::size_t getMaxResponseSize() const { return m_maxResponseBytes; }

    // The target is retained by the request, so it lives at least until the completion ran.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(HttpResponseCallback callback);
    Ref* getTarget() const { return m_target.get(); }

    // Runs whichever callback was set; the client calls it on the game thread.
    void deliver(HttpClient* client, HttpResponse* response);

private:
    Type m_type = Type::Get;
    std::string m_url;
    std::string m_tag;
    std::vector<std::string> m_headers;
    std::string m_body;
    std::optional<std::chrono::milliseconds> m_transferTimeout;
    std::optional<HttpStallLimit> m_stallLimit;
    std::size_t m_maxResponseBytes = 0;
    RefPtr<Ref> m_target;
    SEL_HttpResponse m_selector = nullptr;
    HttpResponseCallback m_callback;
};

}  // namespace loom
