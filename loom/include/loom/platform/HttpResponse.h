#pragma once
// The outcome of one request, handed to its callback.
// Threading: created and read on the game thread only.
//
// `isSucceed` says whether the transfer worked; an answer with any HTTP status (404 too) is a
// working transfer. When it failed, the error buffer says why and the status is 0.

#include <string>
#include <vector>

#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"
#include "loom/platform/HttpRequest.h"

namespace loom {

class HttpResponse : public Ref {
public:
    // Autoreleased; retains the request.
    static HttpResponse* create(HttpRequest* request);
    bool init(HttpRequest* request);

    HttpRequest* getHttpRequest() const { return m_request.get(); }
    bool isSucceed() const { return m_succeed; }
    long getResponseCode() const { return m_responseCode; }
    const std::vector<char>& getResponseData() const { return m_body; }
    // Header lines of the final answer, without line ends ("HTTP/1.1 200 OK", "Content-Type: ...").
    const std::vector<std::string>& getResponseHeader() const { return m_headers; }
    const std::string& getErrorBuffer() const { return m_error; }

    void setSucceed(bool succeed) { m_succeed = succeed; }
    void setResponseCode(long code) { m_responseCode = code; }
    void setResponseData(std::vector<char> body) { m_body = std::move(body); }
    void setResponseHeader(std::vector<std::string> headers) { m_headers = std::move(headers); }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }

private:
    RefPtr<HttpRequest> m_request;
    bool m_succeed = false;
    long m_responseCode = 0;
    std::vector<char> m_body;
    std::vector<std::string> m_headers;
    std::string m_error;
};

}  // namespace loom
