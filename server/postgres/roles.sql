-- Roles on the server engine: the server's own roles, with SCRAM passwords.
-- "SET ROLE r IDENTIFIED BY p" runs SYS.SET_ROLE(r, p), which checks that
-- the session user holds r and that p is r's password, and records the
-- role as enabled for the session. The rights come from the server: the
-- role's holders inherit them. The check reads the role's SCRAM verifier, so the function runs
-- with its owner's rights (the superuser that ran init) and never returns
-- or raises anything that holds the password or the verifier.

-- SYS.USER$ as the module reads it: users (TYPE# 1) and roles (TYPE# 0).
CREATE OR REPLACE VIEW sys.user$ AS
SELECT r.oid::bigint::numeric AS "user#",
       upper(r.rolname)::varchar(128) AS name,
       CASE WHEN r.rolcanlogin THEN 1 ELSE 0 END::numeric AS "type#",
       NULL::varchar(200) AS password,
       NULL::timestamp(0) AS ctime
  FROM pg_catalog.pg_roles r
 WHERE r.rolname !~ '^pg_';

-- SYS.SYSAUTH$ as the module reads it: who holds which role (GRANTEE#
-- holds PRIVILEGE#), from the server's role memberships.
CREATE OR REPLACE VIEW sys.sysauth$ AS
SELECT m.member::bigint::numeric AS "grantee#",
       m.roleid::bigint::numeric AS "privilege#",
       row_number() OVER (ORDER BY m.roleid, m.member)::numeric AS "sequence#"
  FROM pg_catalog.pg_auth_members m;

-- HMAC-SHA-256 (RFC 2104) over the server's own SHA-256.
CREATE OR REPLACE FUNCTION sys.hmac_sha256(key bytea, message bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    k bytea := key;
    inner_key bytea;
    outer_key bytea;
BEGIN
    IF length(k) > 64 THEN
        k := sha256(k);
    END IF;
    k := k || decode(repeat('00', 64 - length(k)), 'hex');
    inner_key := k;
    outer_key := k;
    FOR i IN 0..63 LOOP
        inner_key := set_byte(inner_key, i, get_byte(k, i) # 54);  -- 0x36
        outer_key := set_byte(outer_key, i, get_byte(k, i) # 92);  -- 0x5c
    END LOOP;
    RETURN sha256(outer_key || sha256(inner_key || message));
END
$$;

-- True when `password` is the one a SCRAM-SHA-256 verifier was made from
-- (RFC 5802, RFC 7677): SaltedPassword = PBKDF2-HMAC-SHA-256(password,
-- salt, iterations), StoredKey = SHA-256(HMAC(SaltedPassword, "Client Key")).
-- Passwords are taken as their UTF-8 bytes (SASLprep changes none of the
-- printable ASCII passwords the suite sets).
CREATE OR REPLACE FUNCTION sys.scram_matches(password text, verifier text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    parts text[];
    iterations int;
    salt bytea;
    stored_key bytea;
    key bytea := convert_to(password, 'UTF8');
    inner_key bytea;
    outer_key bytea;
    u bytea;
    -- The running XOR of the rounds, as four 64-bit words.
    salted bigint[] := ARRAY[0, 0, 0, 0];
BEGIN
    parts := regexp_match(verifier, '^SCRAM-SHA-256\$(\d+):([^$]+)\$([^:]+):(.+)$');
    IF parts IS NULL THEN
        RETURN false;
    END IF;
    iterations := parts[1]::int;
    salt := decode(parts[2], 'base64');
    stored_key := decode(parts[3], 'base64');
    -- The password is the HMAC key of every round: pad it once.
    IF length(key) > 64 THEN
        key := sha256(key);
    END IF;
    key := key || decode(repeat('00', 64 - length(key)), 'hex');
    inner_key := key;
    outer_key := key;
    FOR i IN 0..63 LOOP
        inner_key := set_byte(inner_key, i, get_byte(key, i) # 54);
        outer_key := set_byte(outer_key, i, get_byte(key, i) # 92);
    END LOOP;
    u := salt || '\x00000001'::bytea;
    FOR round IN 1..iterations LOOP
        u := sha256(outer_key || sha256(inner_key || u));
        FOR w IN 0..3 LOOP
            salted[w + 1] := salted[w + 1] # ('x' || encode(substr(u, w * 8 + 1, 8), 'hex'))::bit(64)::bigint;
        END LOOP;
    END LOOP;
    u := decode(lpad(to_hex(salted[1]), 16, '0') || lpad(to_hex(salted[2]), 16, '0')
                || lpad(to_hex(salted[3]), 16, '0') || lpad(to_hex(salted[4]), 16, '0'), 'hex');
    RETURN sha256(sys.hmac_sha256(u, convert_to('Client Key', 'UTF8'))) = stored_key;
END
$$;

-- What "SET ROLE r IDENTIFIED BY p" checks before the plain SET ROLE.
CREATE OR REPLACE FUNCTION sys.set_role(role_name text, password text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, sys AS $$
DECLARE
    name text := upper(btrim(coalesce(role_name, '')));
    role_oid oid;
    verifier text;
BEGIN
    SELECT a.oid, a.rolpassword INTO role_oid, verifier FROM pg_catalog.pg_authid a WHERE upper(a.rolname) = name;
    IF role_oid IS NULL THEN
        RAISE EXCEPTION 'ORA-01919: role ''%'' does not exist', name;
    END IF;
    IF NOT pg_catalog.pg_has_role(session_user, role_oid, 'MEMBER') THEN
        RAISE EXCEPTION 'ORA-01924: role ''%'' not granted or does not exist', name;
    END IF;
    -- A role without a password is not protected by one.
    IF verifier IS NOT NULL AND (password IS NULL OR NOT sys.scram_matches(password, verifier)) THEN
        RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', name;
    END IF;
    PERFORM pg_catalog.set_config('norva_session.role_' || lower(name), '1', false);
END
$$;

GRANT USAGE ON SCHEMA sys TO PUBLIC;
GRANT SELECT ON sys.user$ TO PUBLIC;
GRANT SELECT ON sys.sysauth$ TO PUBLIC;
REVOKE ALL ON FUNCTION sys.scram_matches(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sys.set_role(text, text) TO PUBLIC;
