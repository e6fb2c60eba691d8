-- Schema VESKA_PCP: production planning (the peripherals of each workstation).

-- The serial bar-code reader of a workstation, per company; the payment-modality editor opens
-- its port with these settings.
CREATE TABLE VESKA_PCP.PARAMETRO_BALANCA (
    CODIGO_EMPRESA        NUMBER(10) NOT NULL,
    ESTACAO               VARCHAR2(60) NOT NULL,
    PORTA_LEITOR          VARCHAR2(100),
    BITS_SEGUNDOS_LEITOR  NUMBER(6),
    BITS_DADOS_LEITOR     NUMBER(1),
    BITS_PARADA_LEITOR    NUMBER(2,1),
    PARIDADE_LEITOR       VARCHAR2(10),
    CONTROLE_FLUXO_LEITOR VARCHAR2(10)
);
